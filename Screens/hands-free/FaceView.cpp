#include "Screens/hands-free/FaceView.h"

#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>

#include "Screens/hands-free/EmojiView.h"

namespace {

constexpr double borderWidth = 1.5;
constexpr double emojiScale = 0.8;

}  // namespace

FaceView::FaceView(const QRect& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    auto* random = QRandomGenerator::global();
    borderColor_ =
        QColor::fromRgbF(float(random->generateDouble()), float(random->generateDouble()),
                         float(random->generateDouble()));
}

void FaceView::updateFrame(const QRect& frame) {
    setGeometry(frame);
    if (!hiddenFace) return;
    // Nothing else gives a hidden face its emoji, so the view makes one.
    if (!emojiView) emojiView = new EmojiView(this);
    emojiView->setGeometry(QRect(QPoint(0, 0), frame.size()));
    QFont font = emojiView->font();
    font.setPointSizeF(std::max(1.0, emojiScale * std::min(frame.width(), frame.height())));
    emojiView->setFont(font);
}

void FaceView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(borderColor_, borderWidth));
    const double inset = borderWidth / 2;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
