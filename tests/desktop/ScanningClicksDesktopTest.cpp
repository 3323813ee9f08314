#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/Radar/RotatingArc.h"
#include "Screens/SharedObjects.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "platform/Platform.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/windows/X11ClickCatchers.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/Density.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/DrawnMarks.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/XvfbServer.h"

namespace {

using namespace std::chrono_literals;
using desktop::RootPoint;

constexpr int red = 5;
constexpr double pi = std::numbers::pi;

// Radians into (-pi, pi].
double wrapped(double angle) {
    return std::remainder(angle, 2 * pi);
}

// The scanning modes with the real backends on a desktop of 1280 x 800 points at 96 or 192 dpi,
// with or without a window manager, over a peer covering the screen that records the presses it
// receives. The bars and the beam are red, the program's click ring blue.
class ScanningClicksDesktopTest
    : public ::testing::TestWithParam<std::tuple<desktop::Density, bool>> {
  protected:
    ScanningClicksDesktopTest() {
        if (std::get<1>(GetParam())) windowManager.emplace(std::vector<std::string>{"openbox"});
        services.install({.eventMonitors = &monitors, .clickCatchers = &catchers});
        resetModeState();
        resetRadarBeamState();
        sharedCommonFunctions().clickOptionModel->barcolorSelectedIndex = 6;
    }
    ~ScanningClicksDesktopTest() override {
        sharedCommonFunctions().stopXYMode();
        closeRadar();
        discardSharedCommonFunctions();
        resetRadarBeamState();
    }

    void SetUp() override {
        ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), density().ratio);
        if (windowManager)
            ASSERT_TRUE(runUntil(
                [&] { return user.hasProperty(user.root(), "_NET_SUPPORTING_WM_CHECK"); }, 5s));
        ASSERT_TRUE(peer.focus());
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }
    void run(std::chrono::milliseconds time) {
        runUntil([] { return false; }, time);
    }
    static bool exposed(QWidget* window) {
        return window && window->windowHandle() && window->windowHandle()->isExposed();
    }
    const desktop::Density& density() const { return std::get<0>(GetParam()); }
    int pixels(double points) const { return density().pixels(points); }
    RootPoint pixels(QPointF points) const { return {pixels(points.x()), pixels(points.y())}; }
    // A press of the user's switch, wherever the pointer is.
    void press() {
        const auto at = peer.pointer();
        user.click(at.x, at.y);
    }

    RotatingVC& openRadar(bool fromCentre) {
        auto& record = *sharedCommonFunctions().radarMouseModel;
        record.radarPositionTag = fromCentre ? 101 : 100;
        record.widthCount = 5;
        record.barcolorSelectedIndex = red;
        record.sightViewCount = 10;
        radarModeOn = true;
        radar = mainStoryboard().instantiate<RadarController>("RadarController");
        EXPECT_TRUE(radar);
        radar->showWindow();
        EXPECT_TRUE(runUntil([&] { return exposed(radar->window()); }, 3s));
        return *radar->contentViewController();
    }
    void closeRadar() {
        if (radar) radar->closeRadar();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetRadarBeamState();
    }

    desktop::XvfbServer server{density().screenSize(), density().dpi};
    std::optional<desktop::ChildProcess> windowManager;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    desktop::RealServices services;
    platform::X11EventMonitors monitors{server.displayName().c_str()};
    platform::X11ClickCatchers catchers;
    desktop::PeerWindow peer{0, 0, unsigned(density().width()), unsigned(density().height())};
    desktop::DesktopClient user;
    QPointer<RadarController> radar;
};

// The sight is brought onto a target as the user brings it, by the beam's angle and then by the
// sight's run: a status icon of 24 pixels at the top edge and a button of 28 points in the
// screen, from either pivot. The press lands at the sight's centre, within the target, and
// where the screen shows the middle of the sight.
TEST_P(ScanningClicksDesktopTest, TheRadarHitsAStatusIconAndA28PointButtonFromEitherPivot) {
    struct Case {
        const char* name;
        bool fromCentre;
        bool icon;
        // The frozen beam's angle, radians counter-clockwise from pointing right.
        double lowest, highest;
    };
    // From the corner the beam runs along the top edge to the icon at the screen's right: a beam
    // pointing lower than this lies below the icon there, whose height is 24 pixels.
    const double alongTheTop = -0.012 / density().ratio;
    const Case cases[] = {
        {"icon from the centre", true, true, 0.7, 1.2},
        {"button from the centre", true, false, -3, 3},
        {"icon from the corner", false, true, alongTheTop, 0},
        {"button from the corner", false, false, -1.2, -0.3},
    };
    auto& record = *sharedCommonFunctions().radarMouseModel;
    record.angularCount = 9;  // a turn in 8 s about the centre, a quarter in 4 s from the corner
    record.axialCount = 9;    // the sight runs a point every 2 ms
    record.pauseClickCount = 3;
    const double iconHalf = 12 / density().ratio;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clear();
        RotatingVC& vc = openRadar(c.fromCentre);
        RadarBeam& beam = vc.arcView->beam();
        // The beam turns back up from pointing right at once.
        if (c.fromCentre && c.icon) vc.rightMouseDown();
        const auto aimed = [&] {
            const double a = wrapped(beam.angle());
            return a >= c.lowest && a <= c.highest;
        };
        ASSERT_TRUE(runUntil(aimed, 9s)) << "the beam never came round";
        beam.markShown();
        vc.mouseDown(1);
        ASSERT_EQ(radarClickState, 1);
        const double a = beam.angle();
        const QPointF along(std::cos(a), -std::sin(a));  // on the screen, y downward
        const QPointF pivot = beam.pivot();
        double distance = 250;
        if (c.icon) {
            // Where the frozen beam is half an icon below the top edge, or at the screen's right.
            const double y = pivot.y() - iconHalf;
            distance = along.y() < -1e-9 ? y / -along.y() : 1e9;
            distance = std::min(distance, (1280 - iconHalf - pivot.x()) / along.x());
        }
        const QPointF target = pivot + along * distance;
        ASSERT_TRUE(runUntil([&] { return beam.sightCentre() >= distance; }, 5s));
        vc.mouseDown(1);
        ASSERT_TRUE(runUntil([&] { return !peer.presses().empty(); }, 2s));
        const auto presses = peer.presses();
        ASSERT_EQ(presses.size(), 1u);
        const RootPoint landed{presses[0].rootX, presses[0].rootY};
        const RootPoint aim = pixels(target);
        if (c.icon) {
            EXPECT_GE(landed.y, 0);
            EXPECT_LT(landed.y, 24) << "below the icon";
        }
        EXPECT_LE(std::abs(landed.x - aim.x), density().ratio + 1) << "the sight was at " << aim.x;
        EXPECT_LE(std::abs(landed.y - aim.y), density().ratio + 1) << "the sight was at " << aim.y;
        if (!c.icon) {
            run(500ms);  // the click's ring has gone
            const auto middle = desktop::ringMiddle(user, landed.x, landed.y,
                                                    paletteColor(red).rgb() & 0xffffff, pixels(20));
            ASSERT_TRUE(middle) << "the press is not inside the sight drawn";
            EXPECT_LE(std::abs(landed.x - middle->x), 1);
            EXPECT_LE(std::abs(landed.y - middle->y), 1);
        }
        closeRadar();
    }
}

// A switch that bounces or a hand that trembles: the user's presses 200 and 600 ms after the
// mode's click are caught by the mode, and the one application under the pointer receives the
// mode's press alone; the mode goes on after the pause.
TEST_P(ScanningClicksDesktopTest, PressesDuringThePauseAfterAClickReachNoApplication) {
    sharedCommonFunctions().xyMouseMovementModel->vertical = 6;
    sharedCommonFunctions().xyMouseMovementModel->horizontal = 6;
    sharedCommonFunctions().xyMouseMovementModel->pause = 1;
    sharedCommonFunctions().radarMouseModel->pauseClickCount = 1;
    for (const bool xy : {true, false}) {
        SCOPED_TRACE(xy ? "XY" : "radar");
        peer.clear();
        if (xy) {
            sharedCommonFunctions().openXYModeWindow();
            ASSERT_TRUE(xyModeWindowController);
            XYMouseVC& mode = *xyModeWindowController;
            ASSERT_TRUE(runUntil([&] { return exposed(mode.window()); }, 2s));
            ASSERT_TRUE(runUntil([&] { return 800 - mode.bars().yValue >= 200; }, 5s));
            press();
            ASSERT_TRUE(runUntil([&] { return mode.bars().xCounter == 1; }, 1s));
            ASSERT_TRUE(runUntil([&] { return mode.bars().xValue >= 300; }, 5s));
        } else {
            openRadar(true);
            run(300ms);
            press();
            ASSERT_TRUE(runUntil([] { return radarClickState == 1; }, 2s));
            run(300ms);
        }
        press();
        ASSERT_TRUE(runUntil([&] { return !peer.presses().empty(); }, 2s)) << "the mode's click";
        run(200ms);
        press();
        run(400ms);
        press();
        run(300ms);
        EXPECT_EQ(peer.presses().size(), 1u) << "a press of the user's reached the application";
        if (xy) {
            EXPECT_TRUE(runUntil([] { return xyModeWindowController->bars().xCounter == 0; }, 3s));
            sharedCommonFunctions().stopXYMode();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            EXPECT_TRUE(runUntil([] { return !radarClickPending; }, 3s));
            closeRadar();
        }
        EXPECT_EQ(peer.presses().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, ScanningClicksDesktopTest,
                         ::testing::Combine(::testing::ValuesIn(desktop::kCommonDensities),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_openbox" : "_noWindowManager");
                         });

}  // namespace
