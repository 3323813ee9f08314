#include "platform/input/X11PointerMotion.h"

#include "platform/x11/XServerQueries.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace platform {
namespace {

// Raw motion of every pointer on the root window. From XInput 2.2 on it comes also while a
// client holds the pointer grabbed, as during every drag.
bool selectRawMotion(::Display* display, int& xiOpcode) {
    if (!hasXInput2(display, 2, xiOpcode)) return false;
    unsigned char bits[XIMaskLen(XI_RawMotion)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask selection{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &selection, 1);
    XFlush(display);
    return true;
}

}  // namespace

X11PointerMotion::X11PointerMotion(::Display* asking) : asking_(asking) {
    if (!asking_ || !(listening_ = XOpenDisplay(DisplayString(asking_)))) return;
    if (selectRawMotion(listening_, xiOpcode_)) return;
    XCloseDisplay(listening_);
    listening_ = nullptr;
}

X11PointerMotion::~X11PointerMotion() {
    if (listening_) XCloseDisplay(listening_);
}

int X11PointerMotion::socket() const {
    return ConnectionNumber(listening_);
}

// One read of the socket: what comes later wakes the thread's wait again.
std::optional<QPoint> X11PointerMotion::read() {
    bool moved = false;
    for (int queued = XEventsQueued(listening_, QueuedAfterReading); queued > 0; --queued) {
        XEvent event;
        XNextEvent(listening_, &event);
        moved |= event.type == GenericEvent && event.xcookie.extension == xiOpcode_;
    }
    if (!moved) return std::nullopt;
    return position();
}

QPoint X11PointerMotion::position() {
    return queryPointer(asking_).root;
}

}  // namespace platform
