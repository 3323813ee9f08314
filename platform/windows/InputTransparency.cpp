#include "platform/windows/InputTransparency.h"

#include <QWidget>
#include <QWindow>

#include "platform/x11/QtXDisplay.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace platform {
namespace {

// The change goes out on Qt's own connection; a click posted next on another connection must
// find it made.
void waitForTheDisplay() {
    if (auto* display = qtXDisplay()) XSync(display, False);
}

}  // namespace

void setIgnoresMouseEvents(QWidget* window, bool ignores) {
    if (!window) return;
    // The widget's own flag would hide and re-show a created window; the handle's does not.
    if (auto* handle = window->windowHandle()) {
        handle->setFlag(Qt::WindowTransparentForInput, ignores);
        waitForTheDisplay();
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
