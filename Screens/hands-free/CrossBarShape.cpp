#include "Screens/hands-free/CrossBarShape.h"

#include "Screens/hands-free/CrossBarGeometry.h"

QRegion crossBarShape(QSizeF reach, double barWidth, double ringSize) {
    const auto geometry = CrossBarGeometry::at({0, 0}, reach, barWidth, ringSize);
    const QRegion bars =
        QRegion(geometry.horizontal.adjusted(-reach.width(), 0, 0, 0).toAlignedRect()) +
        QRegion(geometry.vertical.adjusted(0, -reach.height(), 0, 0).toAlignedRect());
    if (geometry.ring.isEmpty()) return bars;
    QRegion ring(geometry.ring.toAlignedRect(), QRegion::Ellipse);
    if (const QRectF inner = geometry.ringInside(barWidth); inner.isValid())
        ring -= QRegion(inner.toRect(), QRegion::Ellipse);
    return bars + ring;
}
