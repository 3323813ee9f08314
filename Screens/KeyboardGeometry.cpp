#include "Screens/KeyboardGeometry.h"

#include "Screens/ScreenGeometry.h"
#include "platform/Platform.h"

QPointF keyboardOriginNearPoint(double x, double y, double width, double height) {
    const double originX = x - width / 2;
    if (y < height + 20) return {originX, y + 40};
    return {originX, y - height - 40};
}

QSizeF keyboardBaseSize() {
    auto& defaults = platform::preferences().standard();
    return {defaults.value("keyBoardWidth").toFloat(), defaults.value("keyBoardHeight").toFloat()};
}

void storeKeyboardBaseSize(double width, double height) {
    auto& defaults = platform::preferences().standard();
    defaults.setValue("keyBoardHeight", height);
    defaults.setValue("keyBoardWidth", width);
    defaults.synchronize();
}

double keyboardZoomFactor(const platform::Attribute<int>& percent) {
    return percent.hasValue() ? static_cast<float>(percent.get()) / 100.0f : 1.0;
}

QSizeF zoomedKeyboardSize(double widthFactor, double heightFactor) {
    const auto base = keyboardBaseSize();
    return {base.width() * widthFactor, base.height() * heightFactor};
}

void normalizeKeyboardBaseSize() {
    const auto base = keyboardBaseSize();
    const double w = base.width(), h = base.height();
    if (w == 0 || h == 0) return storeKeyboardBaseSize(588, 245);
    if (h < 175 || w < 420) return storeKeyboardBaseSize(420, 175);
    const double f = screenSize().height() * 0.5 - 30;
    if (h > f) storeKeyboardBaseSize(12 * f / 5, f);
}
