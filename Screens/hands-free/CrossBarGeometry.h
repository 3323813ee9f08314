#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the cross bars and their ring go for a pointer position, all in the window's top-left
// coordinates. The horizontal bar lies on and above the pointer's line, the vertical bar on and
// right of it; the ring, of diameter three times `ringSize`, is centred where the bars' centre
// lines cross.
struct CrossBarGeometry {
    QRectF horizontal;
    QRectF vertical;
    QRectF ring;

    // Inside the ring's outline, which is as wide as the bars.
    QRectF ringInside(double barWidth) const {
        return ring.adjusted(barWidth, barWidth, -barWidth, -barWidth);
    }

    static CrossBarGeometry at(QPointF pointer, QSizeF window, double barWidth, double ringSize);
};
