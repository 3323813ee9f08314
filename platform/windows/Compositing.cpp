#include "platform/windows/Compositing.h"

#include <QGuiApplication>

#include <string>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace platform {

bool compositorRunning() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    ::Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    // A compositing manager owns this selection for the screen it composites (EWMH).
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.c_str(), False);
    const bool running = XGetSelectionOwner(display, selection) != None;
    XCloseDisplay(display);
    return running;
}

}  // namespace platform
