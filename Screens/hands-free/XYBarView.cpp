#include "Screens/hands-free/XYBarView.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/Platform.h"
#include "platform/windows/Compositing.h"
#include "platform/windows/SolidWindows.h"
#include "platform/windows/WindowShape.h"

namespace {

// The ring's outline lies inside its square, as wide as the bars.
QRectF ringInside(const QRectF& ring, double width) {
    return ring.adjusted(width, width, -width, -width);
}

}  // namespace

XYBarView::XYBarView() {
    if (platform::setTranslucentWhereComposited(this)) return;
    solid_ = platform::solidWindows().make(this);
    platform::setWindowShape(this, {});
}

void XYBarView::setAppearance(const QColor& color, double barWidth) {
    color_ = color;
    barWidth_ = barWidth;
    if (!solid_) return update();
    platform::showInColor(*solid_, color);
    solid_->setShape(drawn());
}

// Painted, only where the bars were and where they go is painted again.
void XYBarView::moveBars(const CrossBarGeometry& geometry) {
    if (geometry.horizontal == geometry_.horizontal && geometry.vertical == geometry_.vertical &&
        geometry.ring == geometry_.ring)
        return;
    if (solid_) {
        geometry_ = geometry;
        return solid_->setShape(drawn());
    }
    const QRegion before = covered(geometry_);
    geometry_ = geometry;
    update(before + covered(geometry_));
}

QRegion XYBarView::covered(const CrossBarGeometry& geometry) {
    return QRegion(geometry.horizontal.toAlignedRect()) +
           QRegion(geometry.vertical.toAlignedRect()) + QRegion(geometry.ring.toAlignedRect());
}

// The bars and the ring's outline, as the pixels they cover.
QRegion XYBarView::drawn() {
    const QRegion shape =
        QRegion(geometry_.horizontal.toAlignedRect()) + QRegion(geometry_.vertical.toAlignedRect());
    if (geometry_.ring.isEmpty()) return shape;
    return shape + ringOutline();
}

// The outline keeps its pixels as the ring moves by whole pixels, so it is worked out again only
// when its size or the inner ellipse's place in it changes: not on every move of the pointer.
QRegion XYBarView::ringOutline() {
    const QRect outer = geometry_.ring.toAlignedRect();
    const QRectF inner = ringInside(geometry_.ring, barWidth_);
    const QRect inside = inner.isValid() ? inner.toRect().translated(-outer.topLeft()) : QRect();
    if (outer.size() != ring_.outer || inside != ring_.inside) {
        ring_ = {outer.size(), inside,
                 QRegion(QRect(QPoint(0, 0), outer.size()), QRegion::Ellipse)};
        if (inside.isValid()) ring_.outline -= QRegion(inside, QRegion::Ellipse);
    }
    return ring_.outline.translated(outer.topLeft());
}

void XYBarView::paintEvent(QPaintEvent*) {
    if (!color_.isValid() || solid_) return;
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

void XYBarView::moveEvent(QMoveEvent*) {
    placeSolidWindow();
}

void XYBarView::resizeEvent(QResizeEvent*) {
    placeSolidWindow();
}

// Over this window, so that its shape is in this window's coordinates.
void XYBarView::placeSolidWindow() {
    if (solid_) solid_->setGeometry(QRectF(geometry()));
}
