#include "Screens/hands-free/XYBarView.h"

#include "Screens/hands-free/CrossBarShape.h"
#include "platform/Platform.h"
#include "platform/windows/SolidWindows.h"
#include "platform/windows/WindowShape.h"

// Qt never fills the window: it touches no page of its backing store.
XYBarView::XYBarView() : solid_(platform::solidWindows().make(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    platform::setWindowShape(this, {});
}

void XYBarView::setAppearance(const QColor& color, double barWidth, double ringSize) {
    color_ = color;
    barWidth_ = barWidth;
    ringSize_ = ringSize;
    platform::showInColor(*solid_, color);
    follow();
}

void XYBarView::stopFollowing() {
    following_ = false;
    solid_->followPointer({});
}

// The shape for this window's size and the bars' sizes, taken again wherever the pointer is;
// hidden, the bars follow nothing.
void XYBarView::follow() {
    if (!following_) return;
    if (!color_.isValid()) return solid_->followPointer({});
    solid_->followPointer([shape = CrossBarShape(size(), barWidth_, ringSize_)](
                              QPointF pointer) mutable { return shape.at(pointer); });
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
    solid_->setGeometry(QRectF(geometry()));
}
