#include "Screens/Radar/BaseView.h"

void BaseView::setBackground(const QColor& color) {
    background_ = color;
    refreshAppearance();
}

void BaseView::setForeground(const QColor& color) {
    foreground_ = color;
    refreshAppearance();
}

void BaseView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    refreshAppearance();
}

// Qt widgets need no backing layer of their own; the refresh is all that is left to do.
void BaseView::setUpLayers() {
    refreshAppearance();
}
