#include "Screens/hands-free/CrossBarShape.h"

#include "Screens/hands-free/CrossBarGeometry.h"

CrossBarShape::CrossBarShape(QSizeF window, double barWidth, double ringSize)
    : window_(window), barWidth_(barWidth), ringSize_(ringSize) {}

QRegion CrossBarShape::at(QPointF pointer) {
    const auto geometry = CrossBarGeometry::at(pointer, window_, barWidth_, ringSize_);
    const QRegion bars =
        QRegion(geometry.horizontal.toAlignedRect()) + QRegion(geometry.vertical.toAlignedRect());
    if (geometry.ring.isEmpty()) return bars;
    const QRect outer = geometry.ring.toAlignedRect();
    const QRectF inner = geometry.ringInside(barWidth_);
    const QRect inside = inner.isValid() ? inner.toRect().translated(-outer.topLeft()) : QRect();
    if (outer.size() != outer_ || inside != inside_) {
        outer_ = outer.size();
        inside_ = inside;
        outline_ = QRegion(QRect(QPoint(0, 0), outer_), QRegion::Ellipse);
        if (inside.isValid()) outline_ -= QRegion(inside, QRegion::Ellipse);
    }
    return bars + outline_.translated(outer.topLeft());
}
