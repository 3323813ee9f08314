#include "platform/windows/WindowController.h"

#include "platform/windows/WindowLevel.h"

namespace platform {

WindowController::WindowController(QWidget* window) : QObject(window), window_(window) {
    window_->setAttribute(Qt::WA_DeleteOnClose);
}

void WindowController::showWindow() {
    if (!window_) return;
    window_->show();
    raiseWindowsByLevel();
    // A window that takes no focus leaves the user's application active.
    if (!window_->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) window_->activateWindow();
}

void WindowController::close() {
    if (window_) window_->close();
}

}  // namespace platform
