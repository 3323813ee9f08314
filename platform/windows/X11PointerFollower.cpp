#include "platform/windows/X11PointerFollower.h"

#include <utility>

#include "platform/windows/X11FilledShape.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace platform {

X11PointerFollower::X11PointerFollower(const char* displayName, unsigned long window)
    : window_(window) {
    if (!(display_ = XOpenDisplay(displayName))) return;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    XFlush(display_);
    motion_ = std::make_unique<PacedPointerMotion>(display_,
                                                   [this](QPoint pointer) { reshape(pointer); });
}

X11PointerFollower::~X11PointerFollower() {
    motion_.reset();
    if (!display_) return;
    if (gc_) XFreeGC(display_, gc_);
    XCloseDisplay(display_);
}

// A new target shows at once, wherever the pointer is.
void X11PointerFollower::follow(ShapeAtPointer shapeAt, unsigned long pixel, const QRectF& area,
                                DevicePixels scale) {
    if (!motion_) return;
    {
        std::lock_guard lock(mutex_);
        next_ = {std::move(shapeAt), pixel, area, scale};
        changed_ = true;
    }
    motion_->turnAgain();
}

void X11PointerFollower::reshape(QPoint pointer) {
    {
        std::lock_guard lock(mutex_);
        if (std::exchange(changed_, false)) target_ = next_;
    }
    if (!target_.shapeAt) return;
    const QPointF at = target_.scale.toPoints(QPointF(pointer)) - target_.area.topLeft();
    if (drawing_ != target_.pixel) XSetForeground(display_, gc_, drawing_ = target_.pixel);
    setFilledShape(display_, window_, gc_, target_.pixel, target_.shapeAt(at), target_.scale,
                   target_.scale.toDevice(target_.area).size());
}

}  // namespace platform
