#include "tests/desktop/support/WindowFrame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace desktop {

std::optional<QMargins> frameExtents(_XDisplay* connection, unsigned long window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(connection, window, XInternAtom(connection, "_NET_FRAME_EXTENTS", False), 0,
                       4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
    std::optional<QMargins> margins;
    if (data && count == 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        margins = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    if (data) XFree(data);
    return margins;
}

namespace {

void sendDeleteWindow(::Display* connection, Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection, window, False, NoEventMask, &message);
}

}  // namespace

void closeFromFrame(_XDisplay* connection, unsigned long window) {
    const auto extents = frameExtents(connection, window);
    if (!extents || extents->top() == 0) {
        sendDeleteWindow(connection, window);
        XSync(connection, False);
        return;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(connection, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(connection, window, DefaultRootWindow(connection), 0, 0, &x, &y, &child);
    const int right = x + attributes.width + extents->right();
    const int titleMiddle = y - extents->top() / 2;
    XTestFakeMotionEvent(connection, -1, right - 12, titleMiddle, CurrentTime);
    XTestFakeButtonEvent(connection, 1, True, CurrentTime);
    XTestFakeButtonEvent(connection, 1, False, CurrentTime);
    XSync(connection, False);
}

}  // namespace desktop
