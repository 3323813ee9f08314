#include "platform/input/X11PointerMotion.h"

#include <utility>

#include "platform/x11/XServerQueries.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XI2proto.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/record.h>

namespace platform {
namespace {

// Raw motion of every pointer on the root window. From XInput 2.2 on it comes also while a
// client holds the pointer grabbed, as during every drag. The root's motion is core motion: an
// XInput 2 selection on the root would take it from the clients that select core motion there.
bool selectMotion(::Display* display, int& xiOpcode) {
    if (!hasXInput2(display, 2, xiOpcode)) return false;
    unsigned char bits[XIMaskLen(XI_RawMotion)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask selection{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &selection, 1);
    XSelectInput(display, DefaultRootWindow(display), PointerMotionMask);
    XFlush(display);
    return true;
}

void recorded(XPointer warped, XRecordInterceptData* data) {
    if (data->category == XRecordFromClient) *reinterpret_cast<bool*>(warped) = true;
    XRecordFreeData(data);
}

}  // namespace

X11PointerMotion::X11PointerMotion(::Display* asking) : asking_(asking) {
    if (!asking_ || !(listening_ = XOpenDisplay(DisplayString(asking_)))) return;
    if (!selectMotion(listening_, xiOpcode_)) {
        XCloseDisplay(listening_);
        listening_ = nullptr;
        return;
    }
    recordWarps();
}

// The core warp and XInput 2's, of every client now and to come. The recording is read on a
// connection of its own and its context made on the listening one.
void X11PointerMotion::recordWarps() {
    int major = 0, minor = 0;
    if (!XRecordQueryVersion(listening_, &major, &minor)) return;
    XRecordRange* core = XRecordAllocRange();
    XRecordRange* xi = XRecordAllocRange();
    if (core && xi) {
        core->core_requests = {X_WarpPointer, X_WarpPointer};
        xi->ext_requests.ext_major = {static_cast<unsigned char>(xiOpcode_),
                                      static_cast<unsigned char>(xiOpcode_)};
        xi->ext_requests.ext_minor = {X_XIWarpPointer, X_XIWarpPointer};
        XRecordRange* ranges[] = {core, xi};
        XRecordClientSpec clients = XRecordAllClients;
        context_ = XRecordCreateContext(listening_, 0, &clients, 1, ranges, 2);
    }
    XFree(core);
    XFree(xi);
    XSync(listening_, False);
    if (!context_) return;
    if ((recording_ = XOpenDisplay(DisplayString(listening_))) &&
        XRecordEnableContextAsync(recording_, context_, recorded,
                                  reinterpret_cast<XPointer>(&warped_))) {
        XFlush(recording_);
        return;
    }
    if (recording_) XCloseDisplay(recording_);
    recording_ = nullptr;
    XRecordFreeContext(listening_, context_);
    context_ = 0;
}

X11PointerMotion::~X11PointerMotion() {
    if (!listening_) return;
    if (context_) {
        XRecordDisableContext(listening_, context_);
        XRecordFreeContext(listening_, context_);
        XSync(listening_, False);
    }
    if (recording_) XCloseDisplay(recording_);
    XCloseDisplay(listening_);
}

std::array<int, 2> X11PointerMotion::sockets() const {
    return {ConnectionNumber(listening_), recording_ ? ConnectionNumber(recording_) : -1};
}

// One read of each socket: what comes later wakes the thread's wait again.
std::optional<QPoint> X11PointerMotion::read() {
    bool moved = false;
    for (int queued = XEventsQueued(listening_, QueuedAfterReading); queued > 0; --queued) {
        XEvent event;
        XNextEvent(listening_, &event);
        moved |= event.type == MotionNotify ||
                 (event.type == GenericEvent && event.xcookie.extension == xiOpcode_);
    }
    if (recording_) XRecordProcessReplies(recording_);
    moved |= std::exchange(warped_, false);
    if (!moved) return std::nullopt;
    return position();
}

QPoint X11PointerMotion::position() {
    return queryPointer(asking_).root;
}

}  // namespace platform
