#include "tests/desktop/support/ShapeWatch.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace desktop {

ShapeWatch::ShapeWatch(unsigned long window) {
    if (!(display_ = XOpenDisplay(nullptr))) return;
    int error = 0;
    XShapeQueryExtension(display_, &shapeEvent_, &error);
    XShapeSelectInput(display_, window, ShapeNotifyMask);
    XSync(display_, False);
}

ShapeWatch::~ShapeWatch() {
    if (display_) XCloseDisplay(display_);
}

int ShapeWatch::changes() {
    if (!display_) return 0;
    XSync(display_, False);
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == shapeEvent_ + ShapeNotify &&
            reinterpret_cast<XShapeEvent&>(event).kind == ShapeBounding)
            ++changes_;
    }
    return changes_;
}

}  // namespace desktop
