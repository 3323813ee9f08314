#include "platform/accessibility/X11WindowOwner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {
namespace {

// Frames of window managers nest the client a few levels down.
constexpr int maximumDepth = 16;

std::optional<unsigned long> cardinalProperty(::Display* display, Window window, Atom name,
                                              Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, name, 0, 1, False, type, &actualType,
                                          &format, &count, &remaining, &data);
    std::optional<unsigned long> value;
    if (status == Success && data && count == 1 && format == 32)
        value = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return value;
}

bool hasProperty(::Display* display, Window window, Atom name) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, name, 0, 0, False, AnyPropertyType, &actualType, &format,
                       &count, &remaining, &data);
    if (data) XFree(data);
    return actualType != None;
}

int ignoreError(::Display*, XErrorEvent*) {
    return 0;
}

// A window may vanish between two requests; Xlib's default handler would end the program.
class IgnoredErrors {
  public:
    explicit IgnoredErrors(::Display* display)
        : display_(display), previous_(XSetErrorHandler(ignoreError)) {}
    ~IgnoredErrors() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    IgnoredErrors(const IgnoredErrors&) = delete;
    IgnoredErrors& operator=(const IgnoredErrors&) = delete;

  private:
    ::Display* display_;
    XErrorHandler previous_;
};

}  // namespace

X11WindowOwner::X11WindowOwner() : display_(XOpenDisplay(nullptr)) {}

X11WindowOwner::~X11WindowOwner() {
    if (display_) XCloseDisplay(display_);
}

X11WindowOwner::WindowAtPoint X11WindowOwner::windowAt(int x, int y) const {
    if (!display_) return {};
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    const Atom stateAtom = XInternAtom(display_, "WM_STATE", False);
    const Window root = DefaultRootWindow(display_);
    const IgnoredErrors guard(display_);
    // The server's child lookup honours input shapes, so it finds the window a click reaches.
    WindowAtPoint result;
    Window parent = root;
    for (int depth = 0; depth < maximumDepth; ++depth) {
        Window child = None;
        int childX = 0;
        int childY = 0;
        if (!XTranslateCoordinates(display_, root, parent, x, y, &childX, &childY, &child) ||
            child == None)
            break;
        result.found = true;
        const auto pid = cardinalProperty(display_, child, pidAtom, XA_CARDINAL);
        // The window manager marks the client window; without one, the first window with a
        // process id is the client.
        if (hasProperty(display_, child, stateAtom)) {
            result.process = pid ? std::optional<pid_t>(*pid) : std::nullopt;
            break;
        }
        if (pid && !result.process) result.process = static_cast<pid_t>(*pid);
        parent = child;
    }
    return result;
}

}  // namespace platform
