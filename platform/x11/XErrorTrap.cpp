#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>

namespace platform {

namespace {

int ignore(::Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XErrorTrap::XErrorTrap(::Display* display) : display_(display) {
    XSync(display_, False);
    previous_ = reinterpret_cast<void (*)()>(XSetErrorHandler(&ignore));
}

XErrorTrap::~XErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

}  // namespace platform
