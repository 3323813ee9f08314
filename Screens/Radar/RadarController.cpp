#include "Screens/Radar/RadarController.h"

#include <QVBoxLayout>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeamState.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/WindowLevel.h"

RadarController::RadarController()
    : WindowController(new RadarPanel), contentViewController_(new RotatingVC(window())) {
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(contentViewController_->view());
    radarPanel()->pressed = [vc = QPointer(contentViewController_)](platform::MouseButton button,
                                                                    int clickCount) {
        if (!vc) return;
        if (button == platform::MouseButton::Right)
            vc->rightMouseDown();
        else
            vc->mouseDown(clickCount);
    };
    auto& beam = contentViewController_->arcView->beam();
    beam.ignoreMouseEvents = [panel = QPointer(radarPanel())](bool ignores) {
        if (panel) panel->setIgnoresMouseEvents(ignores);
    };
    windowDidLoad();
}

void RadarController::windowDidLoad() {
    window()->setWindowTitle(localizedString("RotatingView"));
    if (const auto frame = platform::display().mainScreenFrame())
        radarPanel()->coverScreen(platform::flippedRect(*frame, frame->height()).toRect());
    radarPanel()->setIgnoresMouseEvents(false);
    platform::setWindowLevel(window(), loadingLevel);
    setUpRadarWindow();
}

// The window never takes the keyboard focus, so the application the user works in keeps it
// and there is nothing to hand back.
void RadarController::setUpRadarWindow() {
    platform::setWindowLevel(window(), level);
    if (const auto& record = sharedCommonFunctions().radarMouseModel) {
        radarAxialCount = record->axialCount;
        radarPointerFollowsSight = record->pointerFollowSight != 0;
    }
}

void RadarController::showWindow() {
    if (!window()) return;
    window()->show();
    platform::raiseWindowsByLevel();
}

void RadarController::closeRadar() {
    radarModeOn = false;
    close();
}
