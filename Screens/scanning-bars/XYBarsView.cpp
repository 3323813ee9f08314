#include "Screens/scanning-bars/XYBarsView.h"

#include <QPaintEvent>
#include <QPainter>

#include "Screens/scanning-bars/XYBars.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/SolidWindows.h"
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
    if (solid_) platform::showInColor(*solid_, color_);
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
    if (!solid_) return;
    // Cut before it is first placed, so that it never shows whole.
    solid_->setShape(barsRegion().translated(mapTo(window(), QPoint(0, 0))));
    placeSolidWindow();
}

// Only the ring shows of the window itself.
void XYBarsView::updateShape() {
    if (!solid_) return;
    platform::setWindowShape(window(), ringRegion().translated(mapTo(window(), QPoint(0, 0))));
}

// The ring paints over black, where a transparent window without a compositor shows black.
void XYBarsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRegion(ringRegion());
    painter.fillRect(rect(), Qt::black);
}

// The bars and the sight are a solid window under the window, cut to them: each frame changes
// only its shape, and nothing is painted, with a compositor or without.
void XYBarsView::showEvent(QShowEvent*) {
    if (!solid_) {
        solid_ = platform::solidWindows().make(window());
        platform::showInColor(*solid_, color_);
        updateShape();
    }
    painted_ = ~std::uint64_t{0};
    refresh();
}

// Over the window, so that the shape is in the window's coordinates.
void XYBarsView::placeSolidWindow() {
    solid_->setGeometry(QRectF(window()->geometry()));
}
