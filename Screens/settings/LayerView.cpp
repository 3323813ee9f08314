#include "Screens/settings/LayerView.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "Screens/settings/ButtonTitles.h"

void fillWhite(QWidget* view) {
    view->setAutoFillBackground(true);
    auto palette = view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
}

void LayerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    layer.paint(painter, rect());
}

PaneButton::PaneButton(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    layer.background = Qt::white;
}

int PaneButton::titleInset() const {
    // A title set against one side keeps off the edge; a centred one needs no inset, so a
    // small button (a counter's "+") has its whole width for its glyph.
    return buttonTitleAlignment(this) & Qt::AlignHCenter ? 0 : 12;
}

QRect PaneButton::titleRect() const {
    return rect().adjusted(titleInset(), 0, -titleInset(), 0);
}

QFont PaneButton::titleFont() const {
    constexpr qreal smallestSize = 8;
    QFont shown = font();
    const int room = titleRect().width();
    while (QFontMetrics(shown).horizontalAdvance(text()) > room &&
           shown.pointSizeF() > smallestSize)
        shown.setPointSizeF(shown.pointSizeF() - 0.5);
    return shown;
}

QSize PaneButton::sizeHint() const {
    const QSize base = QPushButton::sizeHint();
    // Room for the title at its full size on both sides of the inset, and as much air beside it
    // as an inset gives.
    constexpr int air = 24;
    const int title = fontMetrics().horizontalAdvance(text()) + 2 * titleInset() + air;
    return {std::max(base.width(), title), base.height()};
}

QSize PaneButton::minimumSizeHint() const {
    return sizeHint();
}

void PaneButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    layer.paint(painter, rect());
    painter.setFont(titleFont());
    painter.setPen(isEnabled() ? buttonTitleColor(this)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(titleRect(), int(buttonTitleAlignment(this)), text());
}
