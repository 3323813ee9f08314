#pragma once

#include <QPoint>
#include <QRegion>
#include <QSize>

#include "platform/display/DevicePixels.h"

typedef struct _XDisplay Display;
struct _XGC;

namespace platform {

// Gives a solid window `shape`, in points of its area moved by `offset` device pixels, and fills
// what shows of it in `pixel` with one rectangle of the area's `size` in device pixels. The window
// has no background while its shape changes, so the server paints nothing of what the new shape
// exposes: it would fill each rectangle it exposes against each rectangle of the shape, which for a
// beam of a few hundred bands costs it more than the whole frame does otherwise. `gc` draws in
// `pixel`.
void setFilledShape(::Display* display, unsigned long window, _XGC* gc, unsigned long pixel,
                    const QRegion& shape, DevicePixels scale, QSize size, QPoint offset = {});
// Moves the shape the window has by `by` device pixels and fills it in the same way: the server
// moves what it holds, and the program sends none of it again.
void moveFilledShape(::Display* display, unsigned long window, _XGC* gc, unsigned long pixel,
                     QPoint by, QSize size);

}  // namespace platform
