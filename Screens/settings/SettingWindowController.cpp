#include "Screens/settings/SettingWindowController.h"

#include "Screens/LocalizedString.h"
#include "Screens/ScreenGeometry.h"
#include "platform/display/Coordinates.h"

QRectF settingsWindowFrame(double screenWidth, int dockPosition, double dockSize,
                           double currentHeight) {
    double x = 10, width = screenWidth - 20;
    if (dockSize >= 25) {
        switch (dockPosition) {
            case DockLeft:
                x = dockSize + 10, width = screenWidth - dockSize - 20;
                break;
            case DockRight:
                x = 10, width = screenWidth - dockSize - 20;
                break;
            default:
                x = 13, width = screenWidth - 26;
                break;
        }
    }
    return {x, 95, width, currentHeight - 95};
}

SettingWindowController::SettingWindowController() : window_(new QWidget) {
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setWindowTitle(localizedString("Setting"));
    window_->resize(1000, 700);
    windowDidLoad();
}

SettingWindowController::~SettingWindowController() {
    if (window_ && !window_->isVisible()) delete window_;
}

void SettingWindowController::windowDidLoad() {
    const auto frame = settingsWindowFrame(screenSize().width(), dockPosition(), dockSize(),
                                           window_->frameGeometry().height());
    window_->setGeometry(platform::flippedRect(frame, screenSize().height()).toRect());
}

void SettingWindowController::showWindow() {
    if (window_) window_->show();
}
