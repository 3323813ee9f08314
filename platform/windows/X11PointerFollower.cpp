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
void X11PointerFollower::follow(const QRegion& aroundPointer, unsigned long pixel,
                                const QRect& pixels, DevicePixels scale) {
    if (!motion_) return;
    {
        std::lock_guard lock(mutex_);
        next_ = Target{aroundPointer, pixel, scale, pixels};
    }
    motion_->turnAgain();
}

// The whole shape only for a new target; after that each move only moves it.
void X11PointerFollower::reshape(QPoint pointer) {
    {
        std::lock_guard lock(mutex_);
        if (next_) {
            target_ = std::exchange(next_, std::nullopt);
            shownAt_.reset();
        }
    }
    if (!target_) return;
    const QPoint at = pointer - target_->pixels.topLeft();
    if (shownAt_ == at) return;
    if (drawing_ != target_->pixel) XSetForeground(display_, gc_, drawing_ = target_->pixel);
    if (shownAt_)
        moveFilledShape(display_, window_, gc_, target_->pixel, at - *shownAt_,
                        target_->pixels.size());
    else
        setFilledShape(display_, window_, gc_, target_->pixel, target_->aroundPointer,
                       target_->scale, target_->pixels.size(), at);
    shownAt_ = at;
}

}  // namespace platform
