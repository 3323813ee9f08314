#include "Screens/ThemeColors.h"

const QColor& themeBlueColor() {
    static const QColor color(0, 55, 100);
    return color;
}

const QColor& lightBackgroundColor() {
    static const QColor color(245, 247, 250);
    return color;
}

const QColor& selectedBackgroundColor() {
    static const QColor color(196, 206, 215);
    return color;
}

const QColor& accentRedColor() {
    static const QColor color(232, 64, 85);
    return color;
}
