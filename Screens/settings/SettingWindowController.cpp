#include "Screens/settings/SettingWindowController.h"

#include <QVBoxLayout>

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

SettingWindowController::SettingWindowController()
    : WindowController(new QWidget(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus)),
      content_(new KeyboardSettingVC) {
    window()->setAttribute(Qt::WA_ShowWithoutActivating);
    window()->setWindowTitle(localizedString("Setting"));
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    // The content's own size makes the window's first frame.
    window()->resize(content_->size());
    windowDidLoad();
}

void SettingWindowController::windowDidLoad() {
    const auto frame = settingsWindowFrame(screenSize().width(), dockPosition(), dockSize(),
                                           window()->frameGeometry().height());
    const auto placed = platform::flippedRect(frame, screenSize().height()).toRect();
    window()->setGeometry(placed);
    // The window cannot be resized.
    window()->setFixedSize(placed.size());
}
