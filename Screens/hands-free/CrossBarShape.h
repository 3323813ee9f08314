#pragma once

#include <QRegion>
#include <QSizeF>

// The pixels that the cross bars and their ring cover with the pointer at the origin, for one bar
// width and ring size. The bars reach `reach` to either side of the pointer: with the size of the
// whole desktop, the shape moved to wherever the pointer is on it still crosses the whole window.
QRegion crossBarShape(QSizeF reach, double barWidth, double ringSize);
