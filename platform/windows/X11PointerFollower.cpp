#include "platform/windows/X11PointerFollower.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "platform/windows/X11FilledShape.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace platform {

X11PointerFollower::X11PointerFollower(const char* displayName, unsigned long window)
    : window_(window) {
    display_ = XOpenDisplay(displayName);
    int event = 0, error = 0, major = 2, minor = 0;
    if (!display_ || !XQueryExtension(display_, "XInputExtension", &xiOpcode_, &event, &error) ||
        XIQueryVersion(display_, &major, &minor) != Success)
        return;
    wakeUp_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeUp_ < 0) return;
    unsigned char bits[XIMaskLen(XI_RawMotion)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask selection{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display_, DefaultRootWindow(display_), &selection, 1);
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
    QPoint shownAt(-1, -1);
    unsigned long drawing = 0;
    for (;;) {
        bool moved = false;
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            moved |= event.type == GenericEvent && event.xcookie.extension == xiOpcode_;
        }
        bool changed = false;
        if (take(target, changed)) return;
        if ((moved || changed) && target.shapeAt) {
            Window root = 0, child = 0;
            int x = 0, y = 0, windowX = 0, windowY = 0;
            unsigned buttons = 0;
            XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX,
                          &windowY, &buttons);
            if (changed || QPoint(x, y) != shownAt) {
                shownAt = {x, y};
                const QPointF pointer =
                    target.scale.toPoints(QPointF(x, y)) - target.area.topLeft();
                if (drawing != target.pixel) XSetForeground(display_, gc_, drawing = target.pixel);
                setFilledShape(display_, window_, gc_, target.pixel, target.shapeAt(pointer),
                               target.scale, target.scale.toDevice(target.area).size());
            }
        }
        // The answer to the question may have brought motion with it.
        if (XEventsQueued(display_, QueuedAlready) > 0) continue;
        pollfd ready[] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeUp_, POLLIN, 0}};
        if (poll(ready, 2, -1) <= 0 || !(ready[1].revents & POLLIN)) continue;
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeUp_, &count, sizeof count);
    }
}

}  // namespace platform
