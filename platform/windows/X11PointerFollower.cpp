#include "platform/windows/X11PointerFollower.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include "platform/windows/PointerPacing.h"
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

// As often as a timer of the bars' own would move them; a moving pointer shows as smoothly.
constexpr auto kReshapeInterval = std::chrono::milliseconds(10);

void X11PointerFollower::run() {
    Target target;
    PointerPacing pacing(kReshapeInterval);
    unsigned long drawing = 0;
    for (;;) {
        if (const auto at = motion_->read()) pacing.moved(*at);
        bool changed = false;
        if (take(target, changed)) return;
        if (changed) {
            // A new target shows at once, wherever the pointer is.
            if (!pacing.knowsPosition()) pacing.moved(motion_->position());
            pacing.showAgain();
        }
        const auto at = target.shapeAt ? pacing.due(PointerPacing::Clock::now()) : std::nullopt;
        if (at) {
            const QPointF pointer = target.scale.toPoints(QPointF(*at)) - target.area.topLeft();
            if (drawing != target.pixel) XSetForeground(display_, gc_, drawing = target.pixel);
            setFilledShape(display_, window_, gc_, target.pixel, target.shapeAt(pointer),
                           target.scale, target.scale.toDevice(target.area).size());
        }
        const auto wait =
            target.shapeAt ? pacing.untilDue(PointerPacing::Clock::now()) : std::nullopt;
        // While a move waits for its turn, the moves after it wait unread: the newest of them
        // is read at the turn, and the thread wakes twice a turn at the most.
        pollfd ready[] = {{wakeUp_, POLLIN, 0}, {motion_->socket(), POLLIN, 0}};
        const int timeout =
            wait ? int(std::chrono::ceil<std::chrono::milliseconds>(*wait).count()) : -1;
        if (poll(ready, wait ? 1 : 2, timeout) <= 0 || !(ready[0].revents & POLLIN)) continue;
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeUp_, &count, sizeof count);
    }
}

}  // namespace platform
