#include "Screens/hands-free/CrossBarGeometry.h"

#include "platform/display/Coordinates.h"

// The layout is defined with the origin at the bottom left, as the settings describe it.
CrossBarGeometry CrossBarGeometry::at(QPointF pointer, QSizeF window, double barWidth,
                                      double ringSize) {
    const double height = window.height();
    const QPointF p = platform::flippedPoint(pointer, height);
    const double side = 3 * ringSize;
    const double ringOffset = (barWidth - side) / 2;
    return {
        platform::flippedRect({0, p.y(), window.width(), barWidth}, height),
        platform::flippedRect({p.x(), 0, barWidth, height}, height),
        platform::flippedRect({p.x() + ringOffset, p.y() + ringOffset, side, side}, height),
    };
}
