#pragma once

#include <QRegion>
#include <QSizeF>

// The pixels that the cross bars and their ring cover with the pointer at the origin, for one bar
// width and ring size over a window of one size. The bars reach the window's width and height to
// either side of the pointer, so that the shape, moved to wherever the pointer is in the window,
// still crosses the whole window.
QRegion crossBarShape(QSizeF window, double barWidth, double ringSize);
