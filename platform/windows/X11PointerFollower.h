#pragma once

#include <QRectF>

#include <memory>
#include <mutex>

#include "platform/display/DevicePixels.h"
#include "platform/input/PacedPointerMotion.h"
#include "platform/windows/SolidWindow.h"

typedef struct _XDisplay Display;
struct _XGC;

namespace platform {

// Reshapes a solid window for each position of the pointer on a thread and X connections of its
// own: the pointer's motion wakes it, it sends the window its new shape, at most a hundred a
// second, and the program's main thread sleeps on.
class X11PointerFollower {
  public:
    // Connects to the display `displayName` and follows for `window`; without the display it
    // does nothing.
    X11PointerFollower(const char* displayName, unsigned long window);
    ~X11PointerFollower();
    X11PointerFollower(const X11PointerFollower&) = delete;
    X11PointerFollower& operator=(const X11PointerFollower&) = delete;

    // What the window's shape is from now on, at once: `shapeAt` the pointer's position in the
    // points of `area`, which lies in screen points, filled in `pixel`.
    void follow(ShapeAtPointer shapeAt, unsigned long pixel, const QRectF& area,
                DevicePixels scale);

  private:
    struct Target {
        ShapeAtPointer shapeAt;
        unsigned long pixel = 0;
        QRectF area;
        DevicePixels scale{1};
    };

    // On the motion's thread.
    void reshape(QPoint pointer);

    ::Display* display_ = nullptr;
    unsigned long window_;
    _XGC* gc_ = nullptr;
    // Only the motion's thread uses these two.
    Target target_;
    unsigned long drawing_ = 0;

    std::mutex mutex_;
    Target next_;
    bool changed_ = false;
    std::unique_ptr<PacedPointerMotion> motion_;
};

}  // namespace platform
