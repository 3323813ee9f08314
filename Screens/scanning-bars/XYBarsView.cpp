#include "Screens/scanning-bars/XYBarsView.h"

#include <QPaintEvent>
#include <QPainter>

#include "Screens/scanning-bars/XYBars.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/Compositing.h"
#include "platform/windows/WindowShape.h"

namespace {

QRegion ellipseBand(const QRectF& outer, double width) {
    const QRect bounds = outer.toAlignedRect();
    const int w = std::max(1, int(std::ceil(width)));
    return QRegion(bounds, QRegion::Ellipse) -
           QRegion(bounds.adjusted(w, w, -w, -w), QRegion::Ellipse);
}

}  // namespace

XYBarsView::XYBarsView(const XYBars& bars, QWidget* parent)
    : QWidget(parent), bars_(bars), cView_(new CursorView(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    connect(cView_, &CursorView::appearanceChanged, this, &XYBarsView::updateShape);
}

void XYBarsView::setBarColor(const QColor& color) {
    color_ = color;
    painted_ = ~std::uint64_t{0};
}

QRectF XYBarsView::horizontalBar() const {
    return platform::flippedRect(bars_.horizontalViewFrame, height());
}

QRectF XYBarsView::verticalBar() const {
    return platform::flippedRect(bars_.xViewFrame, height());
}

QRectF XYBarsView::sight() const {
    return platform::flippedRect(bars_.sightFrame(), height());
}

QRegion XYBarsView::barsRegion() const {
    QRegion region(horizontalBar().toAlignedRect());
    if (bars_.verticalShown) region += verticalBar().toAlignedRect();
    if (bars_.sightShown && bars_.circleRadius > 0)
        region += ellipseBand(sight(), bars_.LineThikness);
    return region & rect();
}

QRegion XYBarsView::ringRegion() const {
    const CursorView* ring = cView_.data();
    if (!ring || ring->alpha() <= 0 || ring->scale() <= 0) return {};
    QRectF outer(QPointF(0, 0), QSizeF(ring->size()) * ring->scale());
    outer.moveCenter(ring->geometry().center());
    return ellipseBand(outer.adjusted(-1, -1, 1, 1), 5);
}

void XYBarsView::refresh() {
    if (bars_.revision == painted_) return;
    painted_ = bars_.revision;
    const QRegion previous = shape_;
    shape_ = barsRegion();
    if (shaped_) {
        updateShape();
        update((previous ^ shape_).boundingRect());
    } else {
        update(previous.boundingRect().united(shape_.boundingRect()).adjusted(-2, -2, 2, 2));
    }
}

void XYBarsView::updateShape() {
    if (!shaped_ || !window()) return;
    const QRegion shape = shape_ + ringRegion();
    platform::setWindowShape(window(), shape.translated(mapTo(window(), QPoint(0, 0))));
}

void XYBarsView::paintEvent(QPaintEvent* event) {
    if (!color_.isValid()) return;
    QPainter painter(this);
    if (shaped_) {
        // The shape cuts out the bars and the sight; the ring paints itself.
        painter.setClipRegion(shape_ & event->region());
        painter.fillRect(rect(), color_);
        return;
    }
    painter.fillRect(horizontalBar(), color_);
    if (bars_.verticalShown) painter.fillRect(verticalBar(), color_);
    if (bars_.sightShown && bars_.circleRadius > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        const double width = bars_.LineThikness;
        painter.setPen(QPen(color_, width));
        painter.drawEllipse(sight().adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
}

void XYBarsView::showEvent(QShowEvent*) {
    shaped_ = !platform::compositorRunning();
    painted_ = ~std::uint64_t{0};
    refresh();
}
