#include "platform/windows/InputTransparency.h"

#include <QWidget>
#include <QWindow>

namespace platform {

void setIgnoresMouseEvents(QWidget* window, bool ignores) {
    if (!window) return;
    // The widget's own flag would hide and re-show a created window; the handle's does not.
    if (auto* handle = window->windowHandle()) {
        handle->setFlag(Qt::WindowTransparentForInput, ignores);
    } else {
        window->setWindowFlag(Qt::WindowTransparentForInput, ignores);
    }
}

bool ignoresMouseEvents(const QWidget* window) {
    if (!window) return false;
    if (const auto* handle = window->windowHandle())
        return handle->flags().testFlag(Qt::WindowTransparentForInput);
    return window->windowFlags().testFlag(Qt::WindowTransparentForInput);
}

}  // namespace platform
