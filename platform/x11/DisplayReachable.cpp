#include "platform/x11/DisplayReachable.h"

#include <cstdlib>
#include <string_view>

#include <X11/Xlib.h>

namespace platform {

std::optional<std::string> unreachableDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string_view(platform) != "xcb") return std::nullopt;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return "Corvane Accessibility needs an X11 display, and DISPLAY is not set.";
    // Qt would abort on it, advising to reinstall.
    ::Display* display = XOpenDisplay(name);
    if (!display)
        return std::string("Corvane Accessibility cannot connect to the X display ") + name +
               ": no X server runs there, or it does not let this user in.";
    XCloseDisplay(display);
    return std::nullopt;
}

}  // namespace platform
