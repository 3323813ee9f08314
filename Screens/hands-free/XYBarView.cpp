#include "Screens/hands-free/XYBarView.h"

#include <QPainter>
#include <QPainterPath>

#include "Screens/hands-free/CrossBarShape.h"
#include "platform/Platform.h"
#include "platform/windows/Compositing.h"
#include "platform/windows/SolidWindows.h"
#include "platform/windows/WindowShape.h"

XYBarView::XYBarView() {
    if (platform::setTranslucentWhereComposited(this)) return;
    solid_ = platform::solidWindows().make(this);
    platform::setWindowShape(this, {});
}

void XYBarView::setAppearance(const QColor& color, double barWidth, double ringSize) {
    color_ = color;
    barWidth_ = barWidth;
    ringSize_ = ringSize;
    if (!solid_) return update();
    platform::showInColor(*solid_, color);
    follow();
}

void XYBarView::stopFollowing() {
    following_ = false;
    if (solid_) solid_->followPointer({});
}

// The shape for this window's size and the bars' sizes, taken again wherever the pointer is;
// hidden, the bars follow nothing.
void XYBarView::follow() {
    if (!followsPointer()) return;
    if (!color_.isValid()) return solid_->followPointer({});
    solid_->followPointer([shape = CrossBarShape(size(), barWidth_, ringSize_)](
                              QPointF pointer) mutable { return shape.at(pointer); });
}

// Painted, only where the bars were and where they go is painted again.
void XYBarView::moveBars(const CrossBarGeometry& geometry) {
    if (solid_ || (geometry.horizontal == geometry_.horizontal &&
                   geometry.vertical == geometry_.vertical && geometry.ring == geometry_.ring))
        return;
    const QRegion before = covered(geometry_);
    geometry_ = geometry;
    update(before + covered(geometry_));
}

QRegion XYBarView::covered(const CrossBarGeometry& geometry) {
    return QRegion(geometry.horizontal.toAlignedRect()) +
           QRegion(geometry.vertical.toAlignedRect()) + QRegion(geometry.ring.toAlignedRect());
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
    const QRectF inside = geometry_.ringInside(barWidth_);
    if (inside.isValid()) ring.addEllipse(inside);  // odd-even fill leaves the middle clear
    painter.fillPath(ring, color_);
}

void XYBarView::moveEvent(QMoveEvent*) {
    placeSolidWindow();
}

void XYBarView::resizeEvent(QResizeEvent*) {
    placeSolidWindow();
    follow();
}

// Over this window, so that its shape is in this window's coordinates.
void XYBarView::placeSolidWindow() {
    if (solid_) solid_->setGeometry(QRectF(geometry()));
}
