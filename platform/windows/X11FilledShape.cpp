#include "platform/windows/X11FilledShape.h"

#include <vector>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace platform {
namespace {

template <typename Reshape>
void reshapeFilled(::Display* display, unsigned long window, _XGC* gc, unsigned long pixel,
                   QSize size, Reshape reshape) {
    XSetWindowBackgroundPixmap(display, window, None);
    reshape();
    XFillRectangle(display, window, gc, 0, 0, unsigned(size.width()), unsigned(size.height()));
    XSetWindowBackground(display, window, pixel);
    XFlush(display);
}

}  // namespace

void setFilledShape(::Display* display, unsigned long window, _XGC* gc, unsigned long pixel,
                    const QRegion& shape, DevicePixels scale, QSize size, QPoint offset) {
    std::vector<XRectangle> rectangles;
    rectangles.reserve(std::size_t(shape.rectCount()));
    for (const QRect& rect : shape) {
        const QRect pixels = scale.toDevice(QRectF(rect));
        rectangles.push_back({short(pixels.x()), short(pixels.y()), (unsigned short)pixels.width(),
                              (unsigned short)pixels.height()});
    }
    reshapeFilled(display, window, gc, pixel, size, [&] {
        XShapeCombineRectangles(display, window, ShapeBounding, offset.x(), offset.y(),
                                rectangles.data(), int(rectangles.size()), ShapeSet, Unsorted);
    });
}

void moveFilledShape(::Display* display, unsigned long window, _XGC* gc, unsigned long pixel,
                     QPoint by, QSize size) {
    reshapeFilled(display, window, gc, pixel, size,
                  [&] { XShapeOffsetShape(display, window, ShapeBounding, by.x(), by.y()); });
}

}  // namespace platform
