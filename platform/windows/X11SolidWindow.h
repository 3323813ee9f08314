#pragma once

#include <QRect>
#include <QRegion>
#include <QWidget>

#include <memory>

#include "platform/windows/SolidWindow.h"
#include "platform/windows/X11OwnedWindow.h"
#include "platform/windows/X11PointerFollower.h"

typedef struct _XDisplay Display;
struct _XGC;

namespace platform {

// An override-redirect X window whose background pixel is the colour, on Qt's own connection:
// the server fills whatever of it comes into view, and the program selects none of its events, so
// it never hears of an exposure. Its input shape is empty, so every click goes to what lies below.
// While it follows the pointer, its shape moves from a thread of its own.
class X11SolidWindow final : public SolidWindow {
  public:
    // Without a display (another Qt platform) it shows nothing.
    X11SolidWindow(::Display* display, QWidget* owner);
    ~X11SolidWindow() override;

    void setColor(const QColor& color) override;
    void setGeometry(const QRectF& area) override;
    void setShape(const QRegion& shape) override;
    void setShapeInPixels(const QRegion& shape) override;
    void followPointer(const QRegion& aroundPointer) override;
    void stopFollowing() override;
    void setShown(bool shown) override;

  private:
    void update();
    void updateFollower();

    ::Display* display_;
    std::unique_ptr<X11OwnedWindow> window_;
    QColor color_;
    unsigned long pixel_ = 0;
    _XGC* gc_ = nullptr;
    QRect pixels_;
    bool shown_ = false;
    QRegion aroundPointer_;
    // Last, so that it stops before the window goes.
    std::unique_ptr<X11PointerFollower> follower_;
};

}  // namespace platform
