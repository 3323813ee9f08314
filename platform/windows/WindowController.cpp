#include "platform/windows/WindowController.h"

#include "platform/windows/NonActivating.h"
#include "platform/windows/WindowLevel.h"

namespace platform {

WindowController::WindowController(QWidget* window) : QObject(window), window_(window) {
    window_->setAttribute(Qt::WA_DeleteOnClose);
}

void WindowController::showWindow() {
    if (!window_) return;
    makeNonActivating(window_);
    window_->show();
    raiseWindowsByLevel();
}

void WindowController::close() {
    if (window_) window_->close();
}

}  // namespace platform
