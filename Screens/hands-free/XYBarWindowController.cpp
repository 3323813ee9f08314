#include "Screens/hands-free/XYBarWindowController.h"

#include <QEvent>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/ColorPalette.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"

namespace {

template <typename Model>
std::shared_ptr<Model> firstRecord() {
    auto records = platform::fetchAll<Model>(platform::settingsStore());
    return records && !records->empty() ? records->front() : nullptr;
}

}  // namespace

XYBarWindowController::XYBarWindowController() : WindowController(new XYBarView) {
    windowDidLoad();
}

XYBarView* XYBarWindowController::view() const {
    return static_cast<XYBarView*>(window());
}

void XYBarWindowController::windowDidLoad() {
    window()->setWindowTitle(localizedString("XYBarWindow"));
    setWindowKind(window(), WindowKind::unread);
    window()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                             Qt::WindowDoesNotAcceptFocus);
    window()->setAttribute(Qt::WA_ShowWithoutActivating);
    if (const auto frame = platform::display().mainScreenFrame())
        window()->setGeometry(platform::flippedRect(*frame, frame->height()).toRect());
    platform::setIgnoresMouseEvents(window(), true);
    platform::setWindowLevel(window(), level);
    window()->installEventFilter(this);

    loadBarSettings();
    observer_ = platform::notifications().addObserver(
        "xybarNotificationIdentifier",
        [this](const platform::Notification&) { loadBarSettings(); });
}

bool XYBarWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::Close) view()->stopFollowing();
    return false;
}

// Missing records leave colour, width and ring size as they were.
void XYBarWindowController::loadBarSettings() {
    if (handsFreeModeOn) {
        if (!(handsFreeModel = firstRecord<HandsFreeModel>())) return;
        barColor = paletteColor(handsFreeModel->xyColorSelectedIndex);
        LineThikness = handsFreeModel->barWidthCount;
        circleRadius = handsFreeModel->xySightViewCount;
    } else {
        if (!(standardMousModel = firstRecord<StandardMouseModel>())) return;
        barColor = paletteColor(standardMousModel->xyBarColorSelectedIndex);
        LineThikness = standardMousModel->xyBarWidth;
        circleRadius = standardMousModel->xyRadius;
    }
    view()->setAppearance(barColor, LineThikness, circleRadius);
}
