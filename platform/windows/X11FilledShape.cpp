#include "platform/windows/X11FilledShape.h"

#include <vector>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace platform {

void setFilledShape(::Display* display, unsigned long window, _XGC* gc, unsigned long pixel,
                    const QRegion& shape, DevicePixels scale, QSize size) {
    std::vector<XRectangle> rectangles;
    rectangles.reserve(std::size_t(shape.rectCount()));
    for (const QRect& rect : shape) {
        const QRect pixels = scale.toDevice(QRectF(rect));
        rectangles.push_back({short(pixels.x()), short(pixels.y()), (unsigned short)pixels.width(),
                              (unsigned short)pixels.height()});
    }
    XSetWindowBackgroundPixmap(display, window, None);
    XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, rectangles.data(),
                            int(rectangles.size()), ShapeSet, Unsorted);
    XFillRectangle(display, window, gc, 0, 0, unsigned(size.width()), unsigned(size.height()));
    XSetWindowBackground(display, window, pixel);
    XFlush(display);
}

}  // namespace platform
