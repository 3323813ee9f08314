#include "Screens/hands-free/XYBarView.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/windows/Compositing.h"

namespace {

// The ring's outline lies inside its square, as wide as the bars.
QRectF ringInside(const QRectF& ring, double width) {
    return ring.adjusted(width, width, -width, -width);
}

}  // namespace

XYBarView::XYBarView() {
    setAttribute(Qt::WA_TranslucentBackground);
}

void XYBarView::setAppearance(const QColor& color, double barWidth) {
    color_ = color;
    barWidth_ = barWidth;
    update();
    updateShape();
}

// Only where the bars were and where they go is painted again.
void XYBarView::moveBars(const CrossBarGeometry& geometry) {
    if (geometry.horizontal == geometry_.horizontal && geometry.vertical == geometry_.vertical &&
        geometry.ring == geometry_.ring)
        return;
    const QRegion before = covered(geometry_);
    geometry_ = geometry;
    update(before + covered(geometry_));
    updateShape();
}

QRegion XYBarView::covered(const CrossBarGeometry& geometry) {
    return QRegion(geometry.horizontal.toAlignedRect()) +
           QRegion(geometry.vertical.toAlignedRect()) + QRegion(geometry.ring.toAlignedRect());
}

void XYBarView::paintEvent(QPaintEvent*) {
    if (!color_.isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(geometry_.horizontal, color_);
    painter.fillRect(geometry_.vertical, color_);
    if (geometry_.ring.isEmpty()) return;
    QPainterPath ring;
    ring.addEllipse(geometry_.ring);
    const QRectF inside = ringInside(geometry_.ring, barWidth_);
    if (inside.isValid()) ring.addEllipse(inside);  // odd-even fill leaves the middle clear
    painter.fillPath(ring, color_);
}

// Without a compositor the transparent parts would show black, so the window is cut to the
// bars and the ring.
void XYBarView::updateShape() {
    if (platform::compositorRunning()) return;
    QRegion shape;
    if (color_.isValid()) {
        shape = QRegion(geometry_.horizontal.toAlignedRect()) +
                QRegion(geometry_.vertical.toAlignedRect());
        if (!geometry_.ring.isEmpty()) {
            shape += QRegion(geometry_.ring.toAlignedRect(), QRegion::Ellipse);
            const QRectF inside = ringInside(geometry_.ring, barWidth_);
            if (inside.isValid()) shape -= QRegion(inside.toRect(), QRegion::Ellipse);
        }
    }
    // An empty mask would show the whole window; one point in a corner shows almost nothing.
    setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
}
