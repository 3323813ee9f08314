#include "platform/input/X11PointerMotion.h"

#include <utility>

#include "platform/x11/XServerQueries.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/record.h>

namespace platform {
namespace {

// Raw motion of every pointer on the root window.
bool selectRawMotion(::Display* display, int& xiOpcode) {
    if (!hasXInput2(display, 0, xiOpcode)) return false;
    unsigned char bits[XIMaskLen(XI_RawMotion)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask selection{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &selection, 1);
    XFlush(display);
    return true;
}

// Keeps where the pointer last moved to.
void recorded(XPointer movedTo, XRecordInterceptData* data) {
    if (data->category == XRecordFromServer && data->data_len * 4 >= sizeof(xEvent)) {
        const auto* event = reinterpret_cast<const xEvent*>(data->data);
        if ((event->u.u.type & 0x7f) == MotionNotify)
            *reinterpret_cast<std::optional<QPoint>*>(movedTo) =
                QPoint(event->u.keyButtonPointer.rootX, event->u.keyButtonPointer.rootY);
    }
    XRecordFreeData(data);
}

}  // namespace

X11PointerMotion::X11PointerMotion(::Display* asking, Source source) : asking_(asking) {
    if (!asking_ || !(listening_ = XOpenDisplay(DisplayString(asking_)))) return;
    int major = 0, minor = 0;
    if (source == Source::Recording && XRecordQueryVersion(asking_, &major, &minor)) {
        XRecordRange* motion = XRecordAllocRange();
        if (motion) {
            motion->device_events.first = motion->device_events.last = MotionNotify;
            XRecordClientSpec everyone = XRecordAllClients;
            recording_ = XRecordCreateContext(asking_, 0, &everyone, 1, &motion, 1);
            XFree(motion);
        }
        XSync(asking_, False);
        if (recording_ && XRecordEnableContextAsync(listening_, recording_, recorded,
                                                    reinterpret_cast<XPointer>(&recordedAt_)))
            return;
        if (recording_) XRecordFreeContext(asking_, recording_);
        recording_ = 0;
    }
    if (!selectRawMotion(listening_, xiOpcode_)) {
        XCloseDisplay(listening_);
        listening_ = nullptr;
    }
}

// The recording ends on the asking connection: until then the server answers nothing else on the
// listening one, so it could not be closed.
X11PointerMotion::~X11PointerMotion() {
    if (!listening_) return;
    if (recording_) {
        XRecordDisableContext(asking_, recording_);
        XSync(asking_, False);
    }
    XCloseDisplay(listening_);
    if (recording_) XRecordFreeContext(asking_, recording_);
}

int X11PointerMotion::socket() const {
    return ConnectionNumber(listening_);
}

std::optional<QPoint> X11PointerMotion::read() {
    if (recording_) {
        XRecordProcessReplies(listening_);
        return std::exchange(recordedAt_, std::nullopt);
    }
    bool moved = false;
    while (XPending(listening_) > 0) {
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
