#include "platform/windows/WindowShape.h"

#include <QRegion>
#include <QWidget>

#include "platform/x11/QtXDisplay.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace platform {

void setWindowShape(QWidget* window, const QRegion& shape) {
    // A point beside the window leaves none of it.
    window->setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
    if (auto* display = qtXDisplay()) XFlush(display);
}

}  // namespace platform
