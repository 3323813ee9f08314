#include "Screens/keyboard/KeyButton.h"

#include <QEvent>
#include <QPainter>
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
    showTitle(title, std::nullopt);
}

void KeyButton::setAttributedTitle(const QString& title, const TitleStyle& style) {
    showTitle(title, style);
}

// Every key press sets every caption again; one that stays as it was keeps its picture.
void KeyButton::showTitle(const QString& title, const std::optional<TitleStyle>& style) {
    if (title == title_ && style == titleStyle_) return;
    title_ = title;
    titleStyle_ = style;
    // The button's text is what screen readers read; each "&" doubled so that Qt makes no
    // mnemonic or shortcut of it. Painting uses title_ itself.
    setText(QString(title).replace('&', QStringLiteral("&&")));
    chooseTitleFont();
    changed();
}

void KeyButton::changed() {
    picture_ = QImage();
    update();
}

// Once per change of the title or the font, not on every paint: a sweeping beam repaints the
// keys it crosses many times a second.
void KeyButton::chooseTitleFont() {
    titleFont_ = titleFont(titleStyle_ ? titleStyle_->font : font(), title_);
}

void KeyButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) chooseTitleFont();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        picture_ = QImage();
    QAbstractButton::changeEvent(event);
}

void KeyButton::setImage(const QImage& image) {
    image_ = image;
    changed();
}

QSize KeyButton::sizeHint() const {
    const int side = 2 * fontMetrics().height();
    return {side, side};
}

void KeyButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    const Look look{option.state, size(), devicePixelRatioF(), palette().cacheKey(),
                    layoutDirection()};
    if (picture_.isNull() || look != pictured_) {
        drawPicture(option);
        pictured_ = look;
    }
    QPainter(this).drawImage(0, 0, picture_);
}

// An opaque picture on the key area's colour, so that captions are antialiased as they are on
// the window itself, by subpixel where the screen asks for it.
void KeyButton::drawPicture(const QStyleOptionButton& option) {
    picture_ = QImage(size() * devicePixelRatioF(), QImage::Format_RGB32);
    picture_.setDevicePixelRatio(devicePixelRatioF());
    picture_.fill(palette().color(QPalette::Window));
    QStylePainter painter(&picture_, this);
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
