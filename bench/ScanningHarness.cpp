// Shows a scanning mode's window over the whole main screen with the program's real backends
// and lets it sweep until it is told to stop, so that scripts/bench-scanning can measure what
// the sweep costs the program and the X server.
//
//   scanning_harness beam|beam-corner|radar|xy   (the radar beam about the screen centre or
//   the corner; the whole radar window with its click catcher and monitors, pivot as the
//   settings say; or the XY bars at their fastest)

#include <QApplication>

#include <cstdio>
#include <memory>

#include "Applications/LinuxPlatform.h"
#include "Screens/CommonFunctions.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/Radar/RotatingArc.h"
#include "Screens/SharedObjects.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/session/TerminationSignal.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"

namespace {

// Full screen at the scanning modes' level, letting every click through, never focused.
void showFullScreen(QWidget* window) {
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    if (const auto frame = platform::display().mainScreenFrame())
        window->setGeometry(platform::flippedRect(*frame, frame->height()).toRect());
    platform::setIgnoresMouseEvents(window, true);
    platform::setWindowLevel(window, 9999);
}

std::unique_ptr<QWidget> radarBeam(bool fromCentre) {
    std::unique_ptr<RotatingArc> arc{BaseView::create<RotatingArc>()};
    radarModeOn = true;
    radarAxialCount = sharedCommonFunctions().radarMouseModel->axialCount;
    showFullScreen(arc.get());
    arc->beam().showFromCenter = fromCentre;
    arc->setUpLayers();
    arc->setAnimate(true);
    return arc;
}

std::unique_ptr<QWidget> radarWindow() {
    radarModeOn = true;
    auto* controller = mainStoryboard().instantiate<RadarController>("RadarController");
    if (!controller) return nullptr;
    controller->showWindow();
    return std::unique_ptr<QWidget>(controller->window());
}

// The XY window as the hub opens it, its horizontal bar sweeping at the fastest level.
std::unique_ptr<QWidget> xyBars() {
    sharedCommonFunctions().xyMouseMovementModel->vertical = XYBars::fastest;
    sharedCommonFunctions().openXYModeWindow();
    if (!xyModeWindowController) return nullptr;
    return std::unique_ptr<QWidget>(xyModeWindowController->window());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? QString(argv[1]) : QString();
    if (mode != "beam" && mode != "beam-corner" && mode != "radar" && mode != "xy") {
        std::fprintf(stderr, "usage: scanning_harness beam|beam-corner|radar|xy\n");
        return 2;
    }
    LinuxPlatform linuxPlatform;
    platform::settingsStore().setUp("ROReduvudIvu");
    platform::TerminationSignal termination([] { QApplication::quit(); });
    int status = 0;
    {
        const auto window = mode == "radar" ? radarWindow()
                            : mode == "xy"  ? xyBars()
                                            : radarBeam(mode == "beam");
        status = QApplication::exec();
    }
    discardSharedCommonFunctions();
    return status;
}
