#include "Screens/CursorView.h"

#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <iostream>

#include "platform/Platform.h"

CursorView::CursorView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CursorView::setRingColor(const QColor& color) {
    color_ = color;
    update();
}

void CursorView::setAlpha(double alpha) {
    alpha_ = alpha;
    update();
    emit appearanceChanged();
}

void CursorView::setScale(double scale) {
    scale_ = scale;
    update();
    emit appearanceChanged();
}

QRegion CursorView::ringShape() const {
    if (alpha_ <= 0 || scale_ <= 0) return {};
    QRectF outer(QPointF(0, 0), QSizeF(size()) * scale_);
    outer.moveCenter(geometry().center());
    const QRect bounds = outer.toAlignedRect().adjusted(-1, -1, 1, 1);
    return QRegion(bounds, QRegion::Ellipse) -
           QRegion(bounds.adjusted(4, 4, -4, -4), QRegion::Ellipse);
}

void CursorView::paintEvent(QPaintEvent*) {
    if (alpha_ <= 0 || scale_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(alpha_);
    painter.setPen(QPen(color_, 2));
    const QRectF full = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QSizeF size = full.size() * scale_;
    QRectF ring(QPointF(0, 0), size);
    ring.moveCenter(full.center());
    painter.drawEllipse(ring);
}

void animateClickFeedback(CursorView* view) {
    view->setAlpha(1);
    view->setScale(1);
    // Purely visual: the shrinking is an animation, the alpha a step on the main queue.
    auto* shrink = new QVariantAnimation(view);
    shrink->setDuration(400);
    shrink->setStartValue(1.0);
    shrink->setEndValue(0.0);
    shrink->setEasingCurve(QEasingCurve::OutQuad);
    QObject::connect(shrink, &QVariantAnimation::valueChanged, view,
                     [view](const QVariant& value) { view->setScale(value.toDouble()); });
    shrink->start(QAbstractAnimation::DeleteWhenStopped);
    const int generation = ++view->animationGeneration;
    platform::scheduler().post(platform::seconds(0.3),
                               [view = QPointer<CursorView>(view), generation] {
                                   if (view && view->animationGeneration == generation)
                                       view->setAlpha(0);
                               });
    std::cout << "THIS IS A TESTTTTTTTTTTTTTTT" << std::endl;
}
