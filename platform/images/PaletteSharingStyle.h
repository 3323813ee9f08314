#pragma once

#include <QProxyStyle>

namespace platform {

// The application's style, drawing every option under the shared palette of its colours
// (paletteForColors), so that what the style caches is found again.
class PaletteSharingStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

    // Wraps the application's current style.
    static void install();
};

}  // namespace platform
