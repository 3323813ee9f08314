#include "Screens/scanning-bars/XYScanArea.h"

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"

namespace {

// The keyboard's scan area reaches this far past its right and top edges.
constexpr double keyboardMargin = 20;

}  // namespace

XYScanArea XYScanArea::of(QSizeF window, const std::optional<QRectF>& keyboard) {
    if (!keyboard) {
        return {0,
                0,
                window.height(),
                window.width(),
                window.width(),
                window.height(),
                QPointF(0, window.height()),
                false};
    }
    const QRectF& k = *keyboard;
    return {k.x(),
            k.y(),
            k.y() + k.height() + keyboardMargin,
            k.x() + k.width() + keyboardMargin,
            k.width() + keyboardMargin,
            k.height() + keyboardMargin,
            QPointF(k.x(), k.y() + k.height()),
            true};
}

std::optional<QRectF> shownKeyboardFrame() {
    if (!keyboardShown || !keyboardWindowOrigin) return std::nullopt;
    return QRectF(*keyboardWindowOrigin, sharedCommonFunctions().keyboardWindowSize());
}
