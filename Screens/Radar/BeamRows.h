#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QTransform>

// Paints the beam's stroke, the rectangle `strip` of the beam's coordinates twice over, under
// `transform` within rows [top, bottom), as QPainter strokes the beam up to the rasteriser's
// rounding. Given the two loops whole, the antialiased rasteriser walks all of them for every
// few rows it fills: a frame of a long beam costs millions of instructions. Cut into bands of
// rows, at whole rows so that no pixel takes its coverage from two pieces, they cost a tenth.
void paintBeamRows(QPainter& painter, const QRectF& strip, const QColor& color,
                   const QTransform& transform, int top, int bottom);
