#include "platform/windows/FrameExtents.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <algorithm>

#include "platform/display/DevicePixels.h"
#include "platform/x11/QtXDisplay.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

// Whether the running window manager lists `request` among the hints it supports.
bool windowManagerSupports(::Display* display, Atom request) {
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &after, &data) != Success) {
        return false;
    }
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    const bool found =
        data && format == 32 && std::find(atoms, atoms + count, request) != atoms + count;
    if (data) XFree(data);
    return found;
}

}  // namespace

FrameExtents::FrameExtents(QWidget* window, std::function<void()> changed)
    : changed_(std::move(changed)) {
    ::Display* display = qtXDisplay();
    if (!display || !window) return;
    windowId_ = window->winId();
    atom_ = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    QCoreApplication::instance()->installNativeEventFilter(this);
    if (read()) return;
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    if (!windowManagerSupports(display, request)) return;
    // The manager sets the property on the window before it is mapped.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = windowId_;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XFlush(display);
    awaited_ = true;
}

FrameExtents::~FrameExtents() {
    if (windowId_ != 0) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameExtents::read() {
    ::Display* display = qtXDisplay();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, windowId_, atom_, 0, 4, False, XA_CARDINAL,
                                          &type, &format, &count, &after, &data) == Success &&
                       data && format == 32 && count == 4;
    if (found) {
        // Format 32 properties come as longs: left, right, top, bottom.
        const auto* values = reinterpret_cast<const long*>(data);
        margins_ = DevicePixels::ofMainScreen().toPoints(
            QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                     static_cast<int>(values[1]), static_cast<int>(values[3])));
    }
    if (data) XFree(data);
    return found;
}

bool FrameExtents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->window != windowId_ || property->atom != atom_) return false;
    const QMargins before = margins_;
    const bool answered = awaited_;
    if (property->state == XCB_PROPERTY_DELETE) {
        margins_ = QMargins();
    } else {
        read();
    }
    awaited_ = false;
    if ((answered || margins_ != before) && changed_) changed_();
    return false;
}

}  // namespace platform
