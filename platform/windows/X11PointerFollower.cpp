#include "platform/windows/X11PointerFollower.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "platform/windows/X11FilledShape.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace platform {

X11PointerFollower::X11PointerFollower(const char* displayName, unsigned long window)
    : window_(window) {
    if (!(display_ = XOpenDisplay(displayName))) return;
    motion_ = std::make_unique<X11PointerMotion>(display_);
    if (!motion_->isConnected() || (wakeUp_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) < 0) return;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    XFlush(display_);
    thread_ = std::thread([this] { run(); });
}

X11PointerFollower::~X11PointerFollower() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake();
        thread_.join();
    }
    if (wakeUp_ >= 0) close(wakeUp_);
    motion_.reset();
    if (!display_) return;
    if (gc_) XFreeGC(display_, gc_);
    XCloseDisplay(display_);
}

void X11PointerFollower::follow(ShapeAtPointer shapeAt, unsigned long pixel, const QRectF& area,
                                DevicePixels scale) {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        next_ = {std::move(shapeAt), pixel, area, scale};
        changed_ = true;
    }
    wake();
}

// A counter too full to be written to wakes the thread as well.
void X11PointerFollower::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeUp_, &one, sizeof one);
}

bool X11PointerFollower::take(Target& target, bool& changed) {
    std::lock_guard lock(mutex_);
    changed = changed_;
    if (changed_) target = next_;
    changed_ = false;
    return stopping_;
}

void X11PointerFollower::run() {
    Target target;
    std::optional<QPoint> shownAt;
    unsigned long drawing = 0;
    for (;;) {
        std::optional<QPoint> at = motion_->read();
        bool changed = false;
        if (take(target, changed)) return;
        // A new target shows at once, wherever the pointer is.
        if (changed && !at) at = motion_->position();
        if (at && target.shapeAt && (changed || at != shownAt)) {
            shownAt = at;
            const QPointF pointer = target.scale.toPoints(QPointF(*at)) - target.area.topLeft();
            if (drawing != target.pixel) XSetForeground(display_, gc_, drawing = target.pixel);
            setFilledShape(display_, window_, gc_, target.pixel, target.shapeAt(pointer),
                           target.scale, target.scale.toDevice(target.area).size());
        }
        pollfd ready[] = {{motion_->socket(), POLLIN, 0}, {wakeUp_, POLLIN, 0}};
        if (poll(ready, 2, -1) <= 0 || !(ready[1].revents & POLLIN)) continue;
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeUp_, &count, sizeof count);
    }
}

}  // namespace platform
