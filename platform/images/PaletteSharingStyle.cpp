#include "platform/images/PaletteSharingStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

#include "platform/images/PaletteCache.h"

namespace platform {
namespace {

// Lends an option the shared palette of its colours while it is drawn, then gives its own
// back. Options are their caller's objects, made to be drawn; only the palette is swapped.
class SharedPalette {
  public:
    explicit SharedPalette(const QStyleOption* option)
        : option_(const_cast<QStyleOption*>(option)) {
        if (!option_) return;
        own_ = option_->palette;
        option_->palette = paletteForColors(own_);
    }
    ~SharedPalette() {
        if (option_) option_->palette = own_;
    }
    SharedPalette(const SharedPalette&) = delete;
    SharedPalette& operator=(const SharedPalette&) = delete;

  private:
    QStyleOption* option_;
    QPalette own_;
};

}  // namespace

void PaletteSharingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                        QPainter* painter, const QWidget* widget) const {
    const SharedPalette shared(option);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void PaletteSharingStyle::drawControl(ControlElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
    const SharedPalette shared(option);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void PaletteSharingStyle::drawComplexControl(ComplexControl control,
                                             const QStyleOptionComplex* option, QPainter* painter,
                                             const QWidget* widget) const {
    const SharedPalette shared(option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void PaletteSharingStyle::install() {
    if (dynamic_cast<PaletteSharingStyle*>(QApplication::style())) return;
    // The proxy takes the style it wraps; the application's own would be deleted with the
    // proxy set in its place, so it wraps a fresh one of the same kind.
    QApplication::setStyle(
        new PaletteSharingStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace platform
