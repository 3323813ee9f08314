#include "Screens/settings/SettingWindowController.h"

#include <QEvent>
#include <QVBoxLayout>

#include "Screens/LocalizedString.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/SharedObjects.h"
#include "Screens/ToolbarClearance.h"
#include "platform/Platform.h"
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

namespace {

QPointer<SettingWindowController> latest;

}  // namespace

void settingsWindowClosed() {
    settingsWindowOpen = false;
    platform::notifications().post("SettingCloser");
}

void showSettingsWindow() {
    if (!settingsWindowShown())
        mainStoryboard().instantiate<SettingWindowController>("SettingWindowController");
    if (!latest) return;
    latest->showWindow();
    latest->window()->raise();
}

bool settingsWindowShown() {
    return latest && latest->window() && latest->window()->isVisible();
}

SettingWindowController::SettingWindowController()
    : WindowController(new QWidget(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus)),
      content_(new KeyboardSettingVC) {
    latest = this;
    window()->setAttribute(Qt::WA_ShowWithoutActivating);
    window()->setWindowTitle(localizedString("Setting"));
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    // The content's own size makes the window's first frame.
    window()->resize(content_->size());
    connect(this, &WindowController::closedFromFrame, &settingsWindowClosed);
    window()->installEventFilter(this);
    windowDidLoad();
}

bool SettingWindowController::eventFilter(QObject* watched, QEvent* event) {
    // The colour picker goes with the window, however it goes; an open list closes itself.
    if (watched == window() && event->type() == QEvent::Hide) closeColorPickerPopover();
    return false;
}

void SettingWindowController::windowDidLoad() {
    QRectF frame = settingsWindowFrame(screenSize().width(), dockPosition(), dockSize(),
                                       window()->frameGeometry().height());
    // No higher than the part of the screen that the toolbar leaves free: the panes scroll.
    if (const auto clear = visibleFrameClearOfToolbar(); clear && clear->intersects(frame))
        frame = frame.intersected(*clear);
    const QRect placed = platform::flippedRect(frame, screenSize().height()).toRect();
    // A top-level's move places its frame, the window manager's title bar included, so the
    // title bar and the close button are where the frame says.
    window()->resize(placed.size());
    window()->move(placed.topLeft());
    // The window cannot be resized.
    window()->setFixedSize(placed.size());
}
