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

SettingWindowController::SettingWindowController() : WindowController(new QWidget) {
    window()->setWindowTitle(localizedString("Setting"));
    window()->resize(1000, 700);
    windowDidLoad();
}

void SettingWindowController::windowDidLoad() {
    const auto frame = settingsWindowFrame(screenSize().width(), dockPosition(), dockSize(),
                                           window()->frameGeometry().height());
    window()->setGeometry(platform::flippedRect(frame, screenSize().height()).toRect());
}
