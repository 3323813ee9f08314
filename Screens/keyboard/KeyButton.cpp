#include "Screens/keyboard/KeyButton.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

#include "Screens/keyboard/CaptionFont.h"

namespace {

// The share of the key's smaller side that an icon takes.
constexpr qreal imageShare = 0.6;

}  // namespace

KeyButton::KeyButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void KeyButton::setTitle(const QString& title) {
    titleStyle_.reset();
    showTitle(title);
}

void KeyButton::setAttributedTitle(const QString& title, const TitleStyle& style) {
    titleStyle_ = style;
    showTitle(title);
}

void KeyButton::showTitle(const QString& title) {
    title_ = title;
    // The button's text is what screen readers read; each "&" doubled so that Qt makes no
    // mnemonic or shortcut of it. Painting uses title_ itself.
    setText(QString(title).replace('&', QStringLiteral("&&")));
    chooseTitleFont();
    update();
}

// Once per change of the title or the font, not on every paint: a sweeping beam repaints the
// keys it crosses many times a second.
void KeyButton::chooseTitleFont() {
    titleFont_ = titleFont(titleStyle_ ? titleStyle_->font : font(), title_);
}

void KeyButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) chooseTitleFont();
    QAbstractButton::changeEvent(event);
}

void KeyButton::setImage(const QImage& image) {
    image_ = image;
    update();
}

QSize KeyButton::sizeHint() const {
    const int side = 2 * fontMetrics().height();
    return {side, side};
}

void KeyButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (!image_.isNull()) {
        const qreal side = std::min(width(), height()) * imageShare;
        const QSizeF size = QSizeF(image_.size()).scaled(side, side, Qt::KeepAspectRatio);
        const QRectF target(QPointF(width() - size.width(), height() - size.height()) / 2, size);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image_);
    }
    if (title_.isEmpty()) return;
    painter.setFont(titleFont_);
    painter.setPen(titleStyle_ ? titleStyle_->color : palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, title_);
}
