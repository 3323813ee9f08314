#include "Screens/settings/SettingWindowController.h"

#include <QVBoxLayout>

#include <algorithm>

#include "Screens/LocalizedString.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/SharedObjects.h"
#include "platform/display/Coordinates.h"
#include "platform/status/Popover.h"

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
    auto placed = platform::flippedRect(frame, screenSize().height()).toRect();
    placed.setTop(std::max(placed.top(), clearOfToolbar(placed)));
    // A top-level's move places its frame, the window manager's title bar included, so the
    // title bar and the close button are where the frame says.
    window()->resize(placed.size());
    window()->move(placed.topLeft());
    // The window cannot be resized.
    window()->setFixedSize(placed.size());
}

int clearOfToolbar(const QRect& frame) {
    constexpr int gap = 4;
    if (!toolbarPopover || !toolbarPopover->isShown()) return frame.top();
    // The toolbar stays above every other window at the top of the screen.
    const QRect toolbar = toolbarPopover->window()->frameGeometry();
    const bool beside = toolbar.right() < frame.left() || toolbar.left() > frame.right();
    if (beside || toolbar.top() > frame.top() + frame.height() / 2) return frame.top();
    return toolbar.bottom() + 1 + gap;
}
