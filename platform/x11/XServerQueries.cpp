#include "platform/x11/XServerQueries.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace platform {

PointerQuery queryPointer(::Display* display) {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned buttons = 0;
    const bool onScreen = XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX,
                                        &rootY, &windowX, &windowY, &buttons);
    constexpr unsigned anyButton =
        Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;
    return {{rootX, rootY}, child, onScreen, (buttons & anyButton) != 0};
}

bool hasXInput2(::Display* display, int minor, int& opcode) {
    int event = 0, error = 0, major = 2;
    return XQueryExtension(display, "XInputExtension", &opcode, &event, &error) &&
           XIQueryVersion(display, &major, &minor) == Success;
}

}  // namespace platform
