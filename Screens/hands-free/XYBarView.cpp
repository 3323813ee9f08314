#include "Screens/hands-free/XYBarView.h"

#include "Screens/hands-free/CrossBarShape.h"
#include "platform/Platform.h"
#include "platform/display/Display.h"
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
    solid_->stopFollowing();
}

// The shape for the bars' sizes, moved wherever the pointer goes; hidden, the bars follow nothing.
// The bars reach across the whole desktop, so that they cross this window from a pointer on any
// screen.
void XYBarView::follow() {
    if (!following_) return;
    if (!color_.isValid()) return solid_->stopFollowing();
    QRectF desktop(QPointF(0, 0), QSizeF(size()));
    for (const QRectF& frame : platform::display().screenFrames()) desktop |= frame;
    solid_->followPointer(crossBarShape(desktop.size(), barWidth_, ringSize_));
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
