#include "Screens/settings/Layer.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A rectangle whose masked corners are rounded; top-left origin as Qt paints.
QPainterPath roundedPath(const QRectF& r, qreal radius, int mask) {
    const auto radiusAt = [&](int corner) { return mask & corner ? radius : 0.0; };
    const qreal topLeft = radiusAt(Layer::MinXMaxY), topRight = radiusAt(Layer::MaxXMaxY);
    const qreal bottomLeft = radiusAt(Layer::MinXMinY), bottomRight = radiusAt(Layer::MaxXMinY);
    QPainterPath path;
    path.moveTo(r.left() + topLeft, r.top());
    path.lineTo(r.right() - topRight, r.top());
    path.arcTo(r.right() - 2 * topRight, r.top(), 2 * topRight, 2 * topRight, 90, -90);
    path.lineTo(r.right(), r.bottom() - bottomRight);
    path.arcTo(r.right() - 2 * bottomRight, r.bottom() - 2 * bottomRight, 2 * bottomRight,
               2 * bottomRight, 0, -90);
    path.lineTo(r.left() + bottomLeft, r.bottom());
    path.arcTo(r.left(), r.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft, 270, -90);
    path.lineTo(r.left(), r.top() + topLeft);
    path.arcTo(r.left(), r.top(), 2 * topLeft, 2 * topLeft, 180, -90);
    path.closeSubpath();
    return path;
}

}  // namespace

void Layer::paint(QPainter& painter, const QRectF& bounds) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const auto path = roundedPath(bounds, cornerRadius, maskedCorners);
    painter.fillPath(path, background);
    painter.setClipPath(path);
    if (borderWidth > 0) {
        QPen pen(borderColor, 2 * borderWidth);
        painter.strokePath(path, pen);
    }
    for (const auto& strip : strips) {
        const QRectF flipped(bounds.left() + strip.rect.x(),
                             bounds.bottom() - strip.rect.y() - strip.rect.height(),
                             strip.rect.width(), strip.rect.height());
        painter.fillRect(flipped, strip.color);
    }
    painter.restore();
}
