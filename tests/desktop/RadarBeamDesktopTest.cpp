#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/Radar/RotatingArc.h"
#include "platform/Platform.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"
#include "platform/windows/X11ClickCatchers.h"
#include "platform/x11/OwnXWindows.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/EventCounter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

constexpr double turn = 6.2832, period = 20;  // about the centre, angularCount 3
constexpr int beamWidth = 5;

double inSeconds(platform::Duration d) {
    return std::chrono::duration<double>(d).count();
}

// The beam on a private Xvfb of 1280 x 800 with the real backends, pivot at the centre, 5 points
// wide in red, over a peer that spans the whole screen; with or without a window manager.
class RadarBeamDesktopTest : public ::testing::TestWithParam<bool> {
  protected:
    RadarBeamDesktopTest() {
        services.install({.eventMonitors = &monitors, .clickCatchers = &catchers});
        resetModeState();
        resetRadarBeamState();
        auto& record = *sharedCommonFunctions().radarMouseModel;
        record.angularCount = 3;
        record.widthCount = beamWidth;
        record.barcolorSelectedIndex = 5;
        record.sightViewCount = 10;
        radarAxialCount = 1;  // the sight creeps out, 18 ms a point
        if (GetParam()) windowManager.emplace(std::vector<std::string>{"openbox"});
    }
    ~RadarBeamDesktopTest() override {
        arc.reset();
        if (controller) controller->closeRadar();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedCommonFunctions();
        resetRadarBeamState();
        if (connection) XCloseDisplay(connection);
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }
    void run(std::chrono::milliseconds time) {
        runUntil([] { return false; }, time);
    }
    std::vector<desktop::ButtonRecord> peerPresses() const {
        std::vector<desktop::ButtonRecord> found;
        for (const auto& b : peer.buttons())
            if (b.press) found.push_back(b);
        return found;
    }

    // The colour on screen at a root point, as 0xRRGGBB.
    unsigned long rootPixel(QPointF at) {
        XImage* image = XGetImage(connection, DefaultRootWindow(connection), int(at.x()),
                                  int(at.y()), 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xffffff : 0;
        if (image) XDestroyImage(image);
        return pixel;
    }

    // The beam's view alone in a window over the whole screen that lets clicks through, once
    // it is on screen; it does not turn yet.
    bool showBeam(bool fromCentre) {
        arc.reset(BaseView::create<RotatingArc>());
        arc->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                            Qt::WindowDoesNotAcceptFocus);
        arc->setAttribute(Qt::WA_ShowWithoutActivating);
        arc->setGeometry(0, 0, 1280, 800);
        platform::setIgnoresMouseEvents(arc.get(), true);
        platform::setWindowLevel(arc.get(), 9999);
        arc->beam().showFromCenter = fromCentre;
        arc->setUpLayers();
        arc->show();
        return runUntil([&] { return arc->windowHandle() && arc->windowHandle()->isExposed(); },
                        2s);
    }

    // The window the beam shows in on the server: the program's own window beside Qt's that
    // shows something, unlike the click catchers, in the bar colour, unlike the beam's edge.
    std::optional<unsigned long> beamWindow() const {
        const unsigned long red = paletteColor(5).rgb() & 0xffffff;
        for (const auto child : user.children(user.root())) {
            const auto state = user.state(child);
            if (!platform::own_x_windows::contains(child) || !state || !state->viewable ||
                state->inputOnly)
                continue;
            const auto shape = user.shape(child, desktop::DesktopClient::Shape::Bounding);
            const auto frame = user.rootFrame(child);
            if (shape.empty() || !frame) continue;
            const auto& first = shape.front();
            if (user.screenPixel(frame->x + first.x + first.width / 2,
                                 frame->y + first.y + first.height / 2) == red)
                return child;
        }
        return std::nullopt;
    }

    // What the screen shows of the beam against the beam window's shape, read under a grab of
    // the server so that no frame comes in between: the pixels of the bar colour outside the
    // shape and the pixels of the shape in another colour.
    int mismatchedPixels(unsigned long window, unsigned long colour) {
        XGrabServer(user.connection());
        QRegion shape;
        for (const auto& r : user.shape(window, desktop::DesktopClient::Shape::Bounding))
            shape += QRect(r.x, r.y, r.width, r.height);
        const auto pixels = user.screenPixels({0, 0, 1280, 800});
        XUngrabServer(user.connection());
        XFlush(user.connection());
        EXPECT_GT(shape.rectCount(), 10) << "no beam in the shape";
        int mismatched = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1280; ++x)
                mismatched +=
                    (pixels[std::size_t(y) * 1280 + x] == colour) != shape.contains(QPoint(x, y));
        return mismatched;
    }

    // The radar mode's window as the mode opens it, once it is on screen.
    bool openRadar() {
        radarModeOn = true;
        controller = mainStoryboard().instantiate<RadarController>("RadarController");
        if (!controller) return false;
        controller->showWindow();
        return runUntil(
            [&] {
                auto* handle = controller->window()->windowHandle();
                return handle && handle->isExposed();
            },
            3s);
    }

    bool windowManagerRuns() {
        const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1, False,
                           AnyPropertyType, &type, &format, &count, &after, &data);
        if (data) XFree(data);
        return count > 0;
    }

    // The point r from the centre along a beam at `angle` (positive counter-clockwise).
    static QPointF along(double angle, double r) {
        return {640 + r * std::cos(angle), 400 - r * std::sin(angle)};
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    ::Display* connection = XOpenDisplay(server.displayName().c_str());
    std::optional<desktop::ChildProcess> windowManager;
    desktop::RealServices services;
    platform::X11EventMonitors monitors{server.displayName().c_str()};
    platform::X11ClickCatchers catchers;
    desktop::PeerWindow peer{0, 0, 1280, 800};
    desktop::DesktopClient user;
    std::unique_ptr<RotatingArc> arc;
    QPointer<RadarController> controller;
};

TEST_P(RadarBeamDesktopTest, TheBeamsPixelsLieAlongTheAngleTheClockPredicts) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(runUntil([&] { return windowManagerRuns(); }, 5s));
    const unsigned long red = paletteColor(5).rgb() & 0xffffff;
    const QPointF aside = along(2.5, 300);  // where the beam will not be
    const unsigned long background = rootPixel(aside);
    ASSERT_NE(background, red);

    ASSERT_TRUE(showBeam(true));
    const auto beforeStart = services.scheduler.now();
    arc->setAnimate(true);
    const auto afterStart = services.scheduler.now();
    // A busy machine that pauses this process delays the frames too: the longest pause of the
    // event loop widens the window in which the last frame shown may lie.
    auto lastPoll = services.scheduler.now();
    double longestPause = 0;
    runUntil(
        [&] {
            const auto now = services.scheduler.now();
            longestPause = std::max(longestPause, inSeconds(now - lastPoll));
            lastPoll = now;
            return false;
        },
        1500ms);

    const auto beforeFreeze = services.scheduler.now();
    arc->beam().handleClick(0);
    const auto afterFreeze = services.scheduler.now();
    const double earliest = -turn * inSeconds(beforeFreeze - afterStart) / period;
    const double latest = -turn * inSeconds(afterFreeze - beforeStart) / period;
    // Frozen at the frame last shown, which the clock put less than two frames before.
    const double predicted = arc->beam().angle();
    EXPECT_GE(predicted, latest - 1e-3);
    EXPECT_LE(predicted,
              earliest + (2 * RotatingArc::frameInterval + longestPause) * turn / period);

    // The sight creeps out near the pivot; the beam beyond it stands still.
    ASSERT_TRUE(runUntil([&] { return rootPixel(along(predicted, 250)) == red; }, 2s))
        << "the beam is on screen along the predicted angle";
    for (const double r : {150.0, 250.0, 350.0}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rootPixel(along(predicted, r)), red);
        // 0.05 rad aside is 7 to 17 points off the beam's middle line.
        EXPECT_NE(rootPixel(along(predicted + 0.05, r)), red);
        EXPECT_NE(rootPixel(along(predicted - 0.05, r)), red);
    }
    EXPECT_EQ(rootPixel(aside), background) << "the window shows nothing but the beam";
    EXPECT_LT(radarSightOffset, 120);
}

// About either pivot, as it turns, the screen shows the bar colour exactly where the beam's shape
// is on the server, and nothing of the window elsewhere; clicks on the beam and beside it reach
// the peer below.
TEST_P(RadarBeamDesktopTest, TheScreenShowsTheBeamsShapeInItsColourAndClicksPassThroughIt) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(runUntil([&] { return windowManagerRuns(); }, 5s));
    const unsigned long red = paletteColor(5).rgb() & 0xffffff;
    for (const bool fromCentre : {true, false}) {
        SCOPED_TRACE(fromCentre ? "centre" : "corner");
        ASSERT_TRUE(showBeam(fromCentre));
        const auto window = *beamWindow();
        arc->setAnimate(true);
        for (int snapshot = 0; snapshot < 3; ++snapshot) {
            run(400ms);
            EXPECT_EQ(mismatchedPixels(window, red), 0);
        }

        arc->beam().stopRotation();
        run(200ms);
        const QRegion shape = arc->beamShape();
        const QPoint onBeam = shape.begin()[shape.rectCount() / 2].center();
        QPoint beside = onBeam;
        for (const QPoint step : {QPoint(0, 30), QPoint(30, 0), QPoint(-30, 0), QPoint(0, -30)})
            if (!shape.contains(onBeam + step)) beside = onBeam + step;
        ASSERT_EQ(rootPixel(onBeam), red);
        ASSERT_NE(rootPixel(beside), red);
        peer.clear();
        for (const QPoint at : {onBeam, beside}) user.click(at.x(), at.y());
        EXPECT_TRUE(runUntil([&] { return peerPresses().size() == 2; }, 2s))
            << "a click on the beam or beside it did not reach the peer";
        arc.reset();
        run(100ms);
    }
}

// With a compositor too, the mode's beam is its solid window, which the screen shows, and the
// beam's view paints nothing as it turns. The window stays opaque: Qt would clear the whole of a
// translucent window's screen-sized image.
TEST_P(RadarBeamDesktopTest, WithACompositorTheBeamIsItsSolidWindowAndTheViewPaintsNothing) {
    ASSERT_TRUE(connection);
    peer.claimCompositing();
    ASSERT_TRUE(openRadar());
    EXPECT_FALSE(controller->window()->testAttribute(Qt::WA_TranslucentBackground));
    const fakes::EventCounter paints(controller->window()->findChild<RotatingArc*>(),
                                     QEvent::Paint);
    run(400ms);
    const auto window = beamWindow();
    ASSERT_TRUE(window) << "no solid window";
    EXPECT_EQ(mismatchedPixels(*window, paletteColor(5).rgb() & 0xffffff), 0);
    EXPECT_EQ(paints.count, 0);
}

// From the corner, a quarter turn in 4 s: 0.75 degrees a frame. Every frame's shape reaches the
// server within two frame times, near the axes too; each turn shows its first frame within a
// frame step of 0 degrees; a click freezes the beam at the angle the server showed.
TEST_P(RadarBeamDesktopTest, EveryFrameReachesTheServerAndAClickFreezesTheBeamWhereItWasShown) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(runUntil([&] { return windowManagerRuns(); }, 5s));
    sharedCommonFunctions().radarMouseModel->angularCount = 9;
    constexpr double frame = RotatingArc::frameInterval;
    const double step = 1.5708 / 4 * frame;

    ASSERT_TRUE(showBeam(false));
    const auto window = *beamWindow();
    // The beam's angle below the top edge on the server, from the end of its shape farthest
    // from the corner; none while the shape is the one point of a hidden beam.
    const auto shown = [&]() -> std::optional<double> {
        const auto shape = user.shape(window, desktop::DesktopClient::Shape::Bounding);
        if (shape.size() < 2) return std::nullopt;
        double farthest = -1, angle = 0;
        for (const auto& r : shape) {
            const double across = r.x + r.width / 2.0;
            const double down = r.y + r.height / 2.0;
            if (std::hypot(across, down) > farthest) {
                farthest = std::hypot(across, down);
                angle = std::atan2(down, across);
            }
        }
        return angle;
    };

    using Clock = std::chrono::steady_clock;
    // `observerLate` is the longest pause of this poll itself since the previous change: a busy
    // machine that holds up the process delays the frames and their observation alike.
    struct Change {
        Clock::time_point at;
        double angle;
        double observerLate;
    };
    std::vector<Change> changes;
    auto lastPoll = Clock::now();
    double observerLate = 0;
    arc->setAnimate(true);
    runUntil(
        [&] {
            const auto now = Clock::now();
            observerLate =
                std::max(observerLate, std::chrono::duration<double>(now - lastPoll).count());
            lastPoll = now;
            const auto angle = shown();
            if (angle && (changes.empty() || *angle != changes.back().angle)) {
                changes.push_back({now, *angle, observerLate});
                observerLate = 0;
            }
            return false;
        },
        4600ms);  // past the end of the first turn
    ASSERT_GT(changes.size(), 100u);
    int turns = 0;
    for (std::size_t i = 1; i < changes.size(); ++i) {
        const double gap = std::chrono::duration<double>(changes[i].at - changes[i - 1].at).count();
        EXPECT_LE(gap, 2 * frame + changes[i].observerLate)
            << "at " << changes[i - 1].angle * 180 / M_PI << " degrees";
        if (changes[i].angle < changes[i - 1].angle - 1) {
            ++turns;
            // A frame that came late, within the bound on gaps above, shows a later angle.
            const double late = std::max(0.0, gap - frame) * step / frame;
            EXPECT_LE(changes[i].angle, step + late + 0.004) << "the first frame of a turn";
        }
    }
    EXPECT_EQ(turns, 1);

    const auto before = shown();
    arc->beam().handleClick(0);  // no frame in between
    ASSERT_TRUE(before);
    EXPECT_NEAR(-arc->beam().angle(), *before, 0.004) << "frozen away from the beam shown";
}

// The user's two clicks end on the radar window; the peer gets the one click the beam makes,
// at the sight's far edge, and the beam sweeps on after the pause.
TEST_P(RadarBeamDesktopTest, TwoClicksOnTheRadarWindowGiveOnePressOnThePeerAtTheSight) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(runUntil([&] { return windowManagerRuns(); }, 5s));
    auto& record = *sharedCommonFunctions().radarMouseModel;
    record.radarPositionTag = 101;
    record.axialCount = 5;
    record.pauseClickCount = 0.5;
    ASSERT_TRUE(peer.focus());
    ASSERT_TRUE(openRadar());
    run(500ms);

    user.click(1000, 150);
    ASSERT_TRUE(runUntil([] { return radarClickState == 1; }, 2s)) << "the first click froze it";
    run(400ms);
    user.click(200, 700);
    ASSERT_TRUE(runUntil([] { return radarClickPending; }, 2s)) << "the second click clicks";
    const QPointF sight = radarSightPoint;
    ASSERT_TRUE(runUntil([&] { return !peerPresses().empty(); }, 2s));
    run(200ms);

    const auto received = peerPresses();
    ASSERT_EQ(received.size(), 1u) << "the user's clicks never reach the peer";
    EXPECT_EQ(received[0].button, 1u);
    EXPECT_LE(std::abs(received[0].rootX - sight.x()), 1.0);
    EXPECT_LE(std::abs(received[0].rootY - sight.y()), 1.0);
    EXPECT_GT(std::hypot(sight.x() - 640, sight.y() - 400), 20) << "the sight had run out";

    ASSERT_TRUE(runUntil([] { return !radarClickPending; }, 3s)) << "the pause ends";
    const double resumed = controller->contentViewController()->arcView->beam().angle();
    run(300ms);
    const double turned = controller->contentViewController()->arcView->beam().angle() - resumed;
    EXPECT_LT(std::remainder(turned, 2 * M_PI), 0) << "the sweep goes on, also across a turn";
    EXPECT_EQ(peerPresses().size(), 1u);
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(connection, &focused, &revert);
    EXPECT_EQ(focused, peer.window()) << "the radar window never takes the keyboard focus";
}

// A normal window and a popup mapped once the radar runs: the beam still shows above them, and
// the user's click still freezes the beam and reaches neither.
TEST_P(RadarBeamDesktopTest, AWindowMappedAfterTheRadarStartedTakesNoneOfTheUsersClicks) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(runUntil([&] { return windowManagerRuns(); }, 5s));
    using Kind = desktop::PeerWindow::Kind;
    for (const auto kind : {Kind::Managed, Kind::OverrideRedirect}) {
        SCOPED_TRACE(kind == Kind::Managed ? "managed" : "override-redirect");
        ASSERT_TRUE(openRadar());
        run(300ms);
        desktop::PeerWindow later{800, 50, 400, 300, kind};
        run(300ms);
        const auto beam = beamWindow();
        ASSERT_TRUE(beam);
        const auto stack = user.children(user.root());
        const auto at = [&](unsigned long w) { return std::find(stack.begin(), stack.end(), w); };
        EXPECT_GT(at(*beam), at(user.rootChild(later.window()))) << "the beam went under it";
        user.click(1000, 150);
        ASSERT_TRUE(runUntil([] { return radarClickState == 1; }, 2s))
            << "the click did not reach the radar window";
        later.pump();
        EXPECT_TRUE(later.buttons().empty()) << "the window mapped later took the click";
        controller->closeRadar();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run(200ms);
        resetRadarBeamState();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, RadarBeamDesktopTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

}  // namespace
