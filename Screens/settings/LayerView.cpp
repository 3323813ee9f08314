#include "Screens/settings/LayerView.h"

#include <QPainter>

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

void PaneButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    layer.paint(painter, rect());
    painter.setFont(font());
    painter.setPen(isEnabled() ? buttonTitleColor(this)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect().adjusted(12, 0, -12, 0), int(buttonTitleAlignment(this)), text());
}
