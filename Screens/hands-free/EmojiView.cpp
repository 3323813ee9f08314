#include "Screens/hands-free/EmojiView.h"

EmojiView::EmojiView(QWidget* parent) : QLabel(QString::fromUtf8("\U0001F600"), parent) {
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
}
