#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

#include <memory>
#include <optional>

#include "platform/windows/ClickCatcher.h"
#include "platform/windows/X11OwnedWindow.h"

typedef struct _XDisplay Display;

namespace platform {

// An override-redirect InputOnly X window on Qt's own connection: it receives the clicks
// over its area and draws nothing. Mapped while it catches and its owner is shown, unmapped to
// let clicks through, and kept directly under the owner. Qt reads the connection's events; this
// filter takes the window's button events.
class X11ClickCatcher final : public ClickCatcher, public QAbstractNativeEventFilter {
  public:
    // Without a display (another Qt platform) it catches nothing.
    X11ClickCatcher(::Display* display, QWidget* owner);
    ~X11ClickCatcher() override;

    void setGeometry(const QRect& area) override;
    void setCatching(bool catching) override;
    bool catching() const override { return catching_; }
    void setOpening(std::optional<QPointF> point) override;
    void onButtonPress(ButtonHandler handler) override;
    void onButtonRelease(ButtonHandler handler) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void applyOpening();

    ::Display* display_;
    std::unique_ptr<X11OwnedWindow> window_;
    bool catching_ = false;
    // In device pixels, origin at the top left of the screen.
    QRect area_;
    std::optional<QPoint> opening_;
    ButtonHandler pressed_;
    ButtonHandler released_;
};

}  // namespace platform
