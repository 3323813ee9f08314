#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>

#include <memory>
#include <mutex>
#include <optional>

#include "platform/display/DevicePixels.h"
#include "platform/input/PacedPointerMotion.h"

typedef struct _XDisplay Display;
struct _XGC;

namespace platform {

// Moves a solid window's shape with the pointer on a thread and X connections of its own: the
// pointer's motion wakes it and it moves the shape, at most a hundred times a second, while the
// program's main thread sleeps on. A move sends the server only the motion of the shape it holds,
// and one fill.
class X11PointerFollower {
  public:
    // Connects to the display `displayName` and follows for `window`; without the display it
    // does nothing.
    X11PointerFollower(const char* displayName, unsigned long window);
    ~X11PointerFollower();
    X11PointerFollower(const X11PointerFollower&) = delete;
    X11PointerFollower& operator=(const X11PointerFollower&) = delete;

    // What the window shows from now on, at once: `aroundPointer` in the points of the window,
    // with the pointer at its origin, filled in `pixel`. `pixels` is the window's place on the
    // screen in device pixels, `scale` its points' size.
    void follow(const QRegion& aroundPointer, unsigned long pixel, const QRect& pixels,
                DevicePixels scale);

  private:
    struct Target {
        QRegion aroundPointer;
        unsigned long pixel = 0;
        DevicePixels scale{1};
        // The window's area in device pixels.
        QRect pixels;
    };

    // On the motion's thread.
    void reshape(QPoint pointer);

    ::Display* display_ = nullptr;
    unsigned long window_;
    _XGC* gc_ = nullptr;
    // Only the motion's thread uses these three.
    std::optional<Target> target_;
    unsigned long drawing_ = 0;
    // Where the shape's origin lies in the window, in device pixels, once it is set.
    std::optional<QPoint> shownAt_;

    std::mutex mutex_;
    std::optional<Target> next_;
    std::unique_ptr<PacedPointerMotion> motion_;
};

}  // namespace platform
