#include <QApplication>
#include <QScreen>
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
#include "Screens/KeyboardGeometry.h"
#include "Screens/LocalizedString.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/SharedObjects.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/hands-free/GridViewController.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/hands-free/blackWC.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "Screens/voice/VoiceDictaion.h"
#include "platform/Platform.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/keyboard/XkbInputSources.h"
#include "platform/windows/WindowLevel.h"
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
#include "tests/fakes/FakeScriptRunner.h"

namespace {

using namespace std::chrono_literals;
using desktop::RootPoint;

// A run of pixels of one colour along a row or a column of the screen, first to last.
struct Stretch {
    int first = 0;
    int last = 0;
    double middle() const { return (first + last) / 2.0; }
    bool holds(int at, int slack) const { return at >= first - slack && at <= last + slack; }
};

// The program's windows and backends on a desktop of 1280 x 800 points at a device pixel ratio
// above 1, over a peer that covers the screen and records the presses and motion it receives.
// Everything the peer and the user's client see is in the server's pixels.
class HighDensityDesktopTest : public ::testing::TestWithParam<desktop::Density> {
  protected:
    HighDensityDesktopTest() {
        services.install({.eventMonitors = &monitors,
                          .inputSources = &inputSources,
                          .scriptRunner = &scripts,
                          .clickCatchers = &catchers});
        resetModeState();
        resetRadarBeamState();
    }
    ~HighDensityDesktopTest() override {
        sharedCommonFunctions().stopXYMode();
        if (radar) radar->closeRadar();
        if (keyboardWindowController) keyboardWindowController->close();
        sharedStanderdMouse().closeGridAndXYBarWindows();
        AutoClickWC::closeAutoClickWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedVoiceDictaion();
        discardSharedStanderdMouse();
        discardSharedGridViewController();
        discardSharedCommonFunctions();
        resetRadarBeamState();
    }

    void SetUp() override {
        ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), density().ratio)
            << "Qt took another ratio from Xft.dpi " << density().dpi;
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
    }

    const desktop::Density& density() const { return GetParam(); }
    int pixels(double points) const { return density().pixels(points); }
    RootPoint pixels(QPointF points) const { return {pixels(points.x()), pixels(points.y())}; }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }
    void run(std::chrono::milliseconds time) {
        runUntil([] { return false; }, time);
    }
    static bool exposed(QWidget* window) {
        return window && window->windowHandle() && window->windowHandle()->isExposed();
    }

    std::vector<desktop::ButtonRecord> peerPresses() const {
        std::vector<desktop::ButtonRecord> found;
        for (const auto& b : peer.buttons())
            if (b.press) found.push_back(b);
        return found;
    }

    // The runs of `colour` along the row at `y` (or the column at `x`) of the whole screen.
    std::vector<Stretch> runsInRow(int y, QColor colour) const {
        return stretches(0, y, density().width(), 1, colour);
    }
    std::vector<Stretch> runsInColumn(int x, QColor colour) const {
        return stretches(x, 0, 1, density().height(), colour);
    }
    std::vector<Stretch> stretches(int x, int y, int width, int height, QColor colour) const {
        const unsigned long wanted = colour.rgb() & 0xffffff;
        std::vector<Stretch> found;
        bool inside = false;
        int i = 0;
        for (const unsigned long pixel : user.screenPixels({x, y, width, height})) {
            const bool match = pixel == wanted;
            if (match && !inside) found.push_back({i, i});
            if (match) found.back().last = i;
            inside = match;
            ++i;
        }
        return found;
    }
    // The run that holds `at`, give or take a pixel of the edge's blending.
    static std::optional<Stretch> runAt(const std::vector<Stretch>& runs, int at) {
        for (const auto& run : runs)
            if (run.holds(at, 1)) return run;
        return std::nullopt;
    }

    desktop::XvfbServer server{density().screenSize(), density().dpi};
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    desktop::RealServices services;
    platform::X11EventMonitors monitors{server.displayName().c_str()};
    platform::X11ClickCatchers catchers;
    platform::XkbInputSources inputSources{services.notifications};
    fakes::FakeScriptRunner scripts;
    desktop::PeerWindow peer{0, 0, unsigned(density().width()), unsigned(density().height())};
    desktop::DesktopClient user;
    QPointer<RadarController> radar;
};

// The horizontal bar stops at the first click, the vertical one at the second; the press reaches
// the peer in the middle of the two bars as the screen shows them, and the pointer is held there.
TEST_P(HighDensityDesktopTest, TheXYClickLandsOnTheCrossingDrawn) {
    auto& record = *sharedCommonFunctions().xyMouseMovementModel;
    record.vertical = record.horizontal = 6;
    record.barWidth = 3;
    record.barcolorSelectedIndex = 5;
    record.pause = 3;  // the bars stay at the crossing while the screen is read
    ASSERT_TRUE(peer.focus());
    sharedCommonFunctions().openXYModeWindow();
    ASSERT_TRUE(xyModeWindowController);
    XYMouseVC& mode = *xyModeWindowController;
    ASSERT_TRUE(runUntil([&] { return exposed(mode.window()); }, 2s));
    ASSERT_TRUE(runUntil([&] { return 800 - mode.bars().yValue >= 300; }, 5s));
    const RootPoint aside = pixels(QPointF(100, 100));  // clear of both bars
    user.click(aside.x, aside.y);
    ASSERT_TRUE(runUntil([&] { return mode.bars().xCounter == 1; }, 1s));
    ASSERT_TRUE(runUntil([&] { return mode.bars().xValue >= 400; }, 5s));
    user.click(aside.x, aside.y);
    ASSERT_TRUE(runUntil([&] { return mode.bars().xCounter == 2; }, 1s));
    ASSERT_TRUE(runUntil([&] { return !peerPresses().empty(); }, 2s));
    const auto press = peerPresses().front();
    ASSERT_EQ(peerPresses().size(), 1u) << "the user's clicks reached the peer";

    // Read 60 points from the crossing, clear of the click's ring.
    const QColor red = paletteColor(5);
    const auto vertical = runAt(runsInRow(press.rootY + pixels(60), red), press.rootX);
    const auto horizontal = runAt(runsInColumn(press.rootX + pixels(60), red), press.rootY);
    ASSERT_TRUE(vertical) << "no vertical bar drawn at x " << press.rootX;
    ASSERT_TRUE(horizontal) << "no horizontal bar drawn at y " << press.rootY;
    EXPECT_LE(std::abs(press.rootX - vertical->middle()), 1) << "beside the vertical bar's middle";
    EXPECT_LE(std::abs(press.rootY - horizontal->middle()), 1) << "off the horizontal bar's middle";
    EXPECT_EQ(peer.pointer(), (RootPoint{press.rootX, press.rootY})) << "held on the crossing";
}

// The beam is frozen by the first click, the sight by the second; the press lands at the centre
// of the sight as the screen shows it.
TEST_P(HighDensityDesktopTest, TheRadarClickLandsAtTheSightDrawn) {
    auto& record = *sharedCommonFunctions().radarMouseModel;
    record.angularCount = 3;
    record.widthCount = 5;
    record.barcolorSelectedIndex = 5;
    record.sightViewCount = 10;
    record.radarPositionTag = 101;
    record.axialCount = 5;
    record.pauseClickCount = 3;  // the beam stays frozen at the sight while it is read back
    sharedCommonFunctions().clickOptionModel->barcolorSelectedIndex = 6;  // a blue click ring
    ASSERT_TRUE(peer.focus());
    radarModeOn = true;
    radar = mainStoryboard().instantiate<RadarController>("RadarController");
    ASSERT_TRUE(radar);
    radar->showWindow();
    ASSERT_TRUE(runUntil([&] { return exposed(radar->window()); }, 3s));
    run(500ms);

    const RootPoint first = pixels(QPointF(1000, 150));
    user.click(first.x, first.y);
    ASSERT_TRUE(runUntil([] { return radarClickState == 1; }, 2s));
    run(400ms);
    const RootPoint second = pixels(QPointF(200, 700));
    user.click(second.x, second.y);
    ASSERT_TRUE(runUntil([] { return radarClickPending; }, 2s));
    const QPointF sight = radarSightPoint;
    ASSERT_TRUE(runUntil([&] { return !peerPresses().empty(); }, 2s));
    run(200ms);

    const auto presses = peerPresses();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_GT(std::hypot(sight.x() - 640, sight.y() - 400), 20) << "the sight had run out";
    EXPECT_EQ((RootPoint{presses[0].rootX, presses[0].rootY}), pixels(sight));
    run(500ms);  // the click's ring has gone
    const auto middle = desktop::ringMiddle(user, presses[0].rootX, presses[0].rootY,
                                            paletteColor(5).rgb() & 0xffffff, pixels(20));
    ASSERT_TRUE(middle) << "the press is not inside the sight drawn";
    EXPECT_LE(std::abs(presses[0].rootX - middle->x), 1);
    EXPECT_LE(std::abs(presses[0].rootY - middle->y), 1);
}

// "Go to E 5" over the grid: the pointer stands midway between the grid lines drawn around the
// fifth column and the fifth row.
TEST_P(HighDensityDesktopTest, GoToE5WarpsToTheCentreOfTheCellDrawn) {
    auto standard = platform::currentRecord<StandardMouseModel>(services.store);
    standard->gridWidth = 3;
    standard->gridColorSelectedIndex = 5;
    sharedStanderdMouse().showGridWindow();
    const auto windows = platform::windowsTitled(localizedString("GridWindow"));
    ASSERT_EQ(windows.size(), 1);
    ASSERT_TRUE(runUntil([&] { return exposed(windows.front()); }, 2s));
    sharedVoiceDictaion().handleCommand("Go to E 5");
    const RootPoint centre = pixels(QPointF(4.5 * 128, 4.5 * 80));
    ASSERT_TRUE(runUntil([&] { return peer.pointer() == centre; }, 2s))
        << "the pointer is at " << peer.pointer().x << ", " << peer.pointer().y;

    // Away from the cell's label, which is drawn at its centre in the lines' colour.
    const QColor red = paletteColor(5);
    const auto columns = runsInRow(centre.y + pixels(30), red);
    const auto rows = runsInColumn(centre.x + pixels(50), red);
    const auto before = [](const std::vector<Stretch>& runs, int at) {
        std::optional<Stretch> found;
        for (const auto& run : runs)
            if (run.last < at) found = run;
        return found;
    };
    const auto after = [](const std::vector<Stretch>& runs, int at) -> std::optional<Stretch> {
        for (const auto& run : runs)
            if (run.first > at) return run;
        return std::nullopt;
    };
    const auto left = before(columns, centre.x), right = after(columns, centre.x);
    const auto top = before(rows, centre.y), bottom = after(rows, centre.y);
    ASSERT_TRUE(left && right && top && bottom) << "no grid lines drawn around the pointer";
    EXPECT_NEAR((left->middle() + right->middle()) / 2, centre.x, density().ratio);
    EXPECT_NEAR((top->middle() + bottom->middle()) / 2, centre.y, density().ratio);
    EXPECT_NEAR(right->middle() - left->middle(), 128 * density().ratio, 2 * density().ratio)
        << "the lines drawn are one column apart";
}

// "Move right" from near the right edge and "Move down" from near the bottom: the pointer runs
// to the last pixel row or column of the screen, never beyond it, and comes round at the other
// edge.
TEST_P(HighDensityDesktopTest, TheSpokenMotionRunsToTheScreensEdgeAndComesRound) {
    struct Case {
        const char* phrase;
        QPointF start;
        bool across;
    };
    for (const Case c :
         {Case{"Move right", {1250, 400}, true}, Case{"Move down", {640, 770}, false}}) {
        SCOPED_TRACE(c.phrase);
        services.poster.warpPointer(c.start);
        run(100ms);
        peer.clear();
        sharedVoiceDictaion().changeSpeed(6);
        sharedVoiceDictaion().handleCommand(c.phrase);
        const int edge = c.across ? density().width() - 1 : density().height() - 1;
        int farthest = 0;
        bool cameRound = false;
        const auto along = [&](const desktop::MotionRecord& m) {
            return c.across ? m.rootX : m.rootY;
        };
        runUntil(
            [&] {
                for (const auto& motion : peer.motions()) {
                    if (along(motion) > farthest) farthest = along(motion);
                    if (farthest > edge - 10 * density().ratio && along(motion) <= density().ratio)
                        cameRound = true;
                }
                return cameRound;
            },
            5s);
        sharedVoiceDictaion().stopPointerMotion();
        EXPECT_GE(farthest, edge - int(std::ceil(density().ratio))) << "short of the edge";
        EXPECT_LE(farthest, edge);
        EXPECT_TRUE(cameRound) << "it never came round at the other edge";
        run(100ms);
    }
}

// The cross bars open crossing at the pointer, where the server has it, and follow the user's
// motion: they are drawn crossing where the pointer is.
TEST_P(HighDensityDesktopTest, TheCrossBarsCrossAtThePointer) {
    auto standard = platform::currentRecord<StandardMouseModel>(services.store);
    standard->xyBarWidth = 4;
    standard->xyRadius = 10;
    standard->xyBarColorSelectedIndex = 5;
    const QColor red = paletteColor(5);
    const RootPoint opened = pixels(QPointF(300, 200));
    user.move(opened.x, opened.y);
    sharedStanderdMouse().showXYBarWindow();
    const auto windows = platform::windowsTitled(localizedString("XYBarWindow"));
    ASSERT_EQ(windows.size(), 1);
    ASSERT_TRUE(runUntil([&] { return exposed(windows.front()); }, 2s));
    for (const RootPoint pointer : {opened, pixels(QPointF(1000, 650))}) {
        SCOPED_TRACE(testing::Message() << "pointer at " << pointer.x << ", " << pointer.y);
        if (pointer != opened) user.move(pointer.x, pointer.y);
        // 60 points from the pointer, clear of the ring around it.
        const auto barsThere = [&] {
            return runAt(runsInRow(pointer.y + pixels(60), red), pointer.x) &&
                   runAt(runsInColumn(pointer.x + pixels(60), red), pointer.y);
        };
        EXPECT_TRUE(runUntil(barsThere, 2s)) << "the bars do not cross at the pointer";
    }
}

// The dwell overlay's catcher and the XY and radar windows' catchers take a click anywhere on
// the screen, its far corner included: none reaches the peer below.
TEST_P(HighDensityDesktopTest, TheOverlayAndModeCatchersCoverTheWholeScreen) {
    const RootPoint corners[] = {{1, 1},
                                 {density().width() - 2, 1},
                                 {1, density().height() - 2},
                                 {density().width() - 2, density().height() - 2}};
    const auto clickEveryCorner = [&] {
        peer.clear();
        for (const auto corner : corners) user.click(corner.x, corner.y);
        run(300ms);
        return peerPresses().size();
    };
    const auto catcherFrames = [&] {
        std::vector<desktop::Frame> frames;
        std::vector<desktop::XValue> ours{peer.window()};
        for (auto* window : QGuiApplication::allWindows())
            if (window->handle()) ours.push_back(window->winId());
        for (const auto child : user.children(user.root())) {
            const auto state = user.state(child);
            if (state && state->viewable && state->inputOnly &&
                std::find(ours.begin(), ours.end(), child) == ours.end())
                frames.push_back(state->frame);
        }
        return frames;
    };
    const desktop::Frame screen{0, 0, density().width(), density().height()};

    {
        SCOPED_TRACE("dwell overlay");
        sharedCommonFunctions().clickOptionModel->dwellClick = 10.0;  // no dwell click meanwhile
        sharedCommonFunctions().clickOptionModel->allowMouseClick = 0;
        QPointer<blackWC> overlay = mainStoryboard().instantiate<blackWC>("blackWC");
        ASSERT_TRUE(overlay);
        overlay->showWindow();
        ASSERT_TRUE(runUntil([&] { return exposed(overlay->window()); }, 2s));
        EXPECT_EQ(clickEveryCorner(), 0u);
        EXPECT_EQ(catcherFrames(), std::vector<desktop::Frame>{screen});
        AutoClickWC::closeAutoClickWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run(100ms);
    }
    {
        SCOPED_TRACE("XY mode");
        sharedCommonFunctions().xyMouseMovementModel->pause = 0.5;
        sharedCommonFunctions().openXYModeWindow();
        ASSERT_TRUE(xyModeWindowController);
        ASSERT_TRUE(runUntil([&] { return exposed(xyModeWindowController->window()); }, 2s));
        EXPECT_EQ(xyModeWindowController->window()->geometry(), QRect(0, 0, 1280, 800));
        EXPECT_EQ(user.rootFrame(xyModeWindowController->window()->winId()), screen);
        EXPECT_EQ(catcherFrames(), std::vector<desktop::Frame>{screen});
        sharedCommonFunctions().stopXYMode();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run(100ms);
    }
    {
        SCOPED_TRACE("radar mode");
        radarModeOn = true;
        radar = mainStoryboard().instantiate<RadarController>("RadarController");
        ASSERT_TRUE(radar);
        radar->showWindow();
        ASSERT_TRUE(runUntil([&] { return exposed(radar->window()); }, 3s));
        EXPECT_EQ(user.rootFrame(radar->window()->winId()), screen);
        EXPECT_EQ(catcherFrames(), std::vector<desktop::Frame>{screen});
    }
}

// Under a window manager, whose decoration is counted in the server's pixels: the keyboard's
// whole frame lies where the program placed it, beside the click, on the screen.
TEST_P(HighDensityDesktopTest, UnderAWindowManagerTheKeyboardsWholeFrameLiesWhereItWasPlaced) {
    desktop::ChildProcess openbox({"openbox"});
    {
        desktop::PeerWindow probe{10, 10, 50, 50, desktop::PeerWindow::Kind::Managed};
        ASSERT_TRUE(
            runUntil([&] { return user.hasProperty(probe.window(), "_NET_FRAME_EXTENTS"); }, 10s))
            << "the window manager frames no window";
    }
    storeKeyboardBaseSize(588, 245);
    sharedCommonFunctions().settingsKBModal->layoutBtnTag = 102;
    const desktop::Frame screen{0, 0, density().width(), density().height()};
    for (const QPointF clicked : {QPointF(640, 30), QPointF(300, 770)}) {
        SCOPED_TRACE(testing::Message() << "click at " << clicked.x() << ", " << clicked.y());
        autoKeyboardAnchor = QPointF(clicked.x(), 800 - clicked.y());
        sharedCommonFunctions().showKeyboard();
        ASSERT_TRUE(keyboardWindowController);
        QWidget* panel = keyboardWindowController->window();
        ASSERT_TRUE(runUntil(
            [&] {
                return exposed(panel) && user.hasProperty(panel->winId(), "_NET_FRAME_EXTENTS");
            },
            3s));
        run(200ms);  // the window manager's last move
        const auto whole = user.state(user.rootChild(panel->winId()));
        ASSERT_TRUE(whole);
        const desktop::Frame& frame = whole->frame;
        EXPECT_GT(frame.height, pixels(panel->height())) << "no decoration";
        EXPECT_TRUE(frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= screen.width &&
                    frame.y + frame.height <= screen.height)
            << "off the screen: " << frame.x << ", " << frame.y << " " << frame.width << " x "
            << frame.height;
        const RootPoint click = pixels(clicked);
        EXPECT_FALSE(frame.contains(click.x, click.y));
        ASSERT_TRUE(keyboardWindowOrigin);
        // The origin the program placed, bottom left in points, is the whole frame's.
        EXPECT_NEAR(keyboardWindowOrigin->x(), frame.x / density().ratio, 1);
        EXPECT_NEAR(keyboardWindowOrigin->y(), 800 - (frame.y + frame.height) / density().ratio, 1);
        keyboardWindowController->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run(100ms);
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, HighDensityDesktopTest, ::testing::ValuesIn(desktop::kHighDensities),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
