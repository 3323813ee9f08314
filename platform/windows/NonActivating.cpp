#include "platform/windows/NonActivating.h"

#include <QWidget>
#include <QWindow>

namespace platform {

void makeNonActivating(QWidget* window) {
    if (!window) return;
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    const auto flags = window->windowFlags() | Qt::WindowDoesNotAcceptFocus;
    // Setting the widget's flags would hide and re-create a native window; its handle takes
    // the flag in place.
    if (auto* handle = window->windowHandle()) {
        window->overrideWindowFlags(flags);
        handle->setFlag(Qt::WindowDoesNotAcceptFocus);
    } else {
        window->setWindowFlags(flags);
    }
}

}  // namespace platform
