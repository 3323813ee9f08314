#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/SharedObjects.h"
#include "Screens/settings/RadarMouseView.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using Mouse = fakes::FakeEventPoster::MouseEvent;
using Kind = fakes::FakeEventPoster::MouseKind;
using platform::MouseButton;

constexpr int cornerTag = 100, centreTag = 101;
constexpr double pause = 1.5;

double inSeconds(platform::Duration d) {
    return std::chrono::duration<double>(d).count();
}

// The radar window over the fake 1440 x 900 screen on the virtual clock. The settings give a
// sweep of 10 s from the corner (20 s from the centre), a sight step every 10 ms, a sight of 20
// points and a pause of 1.5 s after a click.
class RadarWindowTest : public fakes::PlatformTest {
  protected:
    RadarWindowTest() {
        resetRadarBeamState();
        auto& record = *sharedCommonFunctions().radarMouseModel;
        record.radarPositionTag = cornerTag;
        record.angularCount = 3;
        record.axialCount = 5;
        record.pauseClickCount = pause;
        record.sightViewCount = 10;
        record.widthCount = 3;
        record.pointerFollowSight = 0;
    }
    ~RadarWindowTest() override {
        closeWindow();
        resetRadarBeamState();
    }

    RadarController& open(int positionTag = cornerTag) {
        sharedCommonFunctions().radarMouseModel->radarPositionTag = positionTag;
        radarModeOn = true;
        controller = mainStoryboard().instantiate<RadarController>("RadarController");
        controller->showWindow();
        return *controller;
    }
    void closeWindow() {
        if (controller) controller->closeRadar();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    RotatingVC& vc() { return *controller->contentViewController(); }
    RadarBeam& beam() { return vc().arcView->beam(); }
    fakes::ClickCatcherRecord& catcher() { return *fake.clickCatchers.of(controller->window()); }
    // A press that the catcher takes, apart from the one before unless `quick`.
    void press(MouseButton button = MouseButton::Left, bool quick = false) {
        pressTime_ += quick ? 50 : 1000;
        catcher().buttonPressed({QPoint(400, 300),
                                 button == MouseButton::Left ? Qt::LeftButton : Qt::RightButton,
                                 pressTime_});
    }
    void advance(double seconds) { fake.scheduler.advanceSeconds(seconds); }
    bool letsClicksThrough() {
        return platform::ignoresMouseEvents(controller->window()) && !catcher().catching;
    }
    bool takesClicks() {
        return !platform::ignoresMouseEvents(controller->window()) && catcher().catching;
    }

    QPointer<RadarController> controller;
    std::uint32_t pressTime_ = 0;
};

TEST_F(RadarWindowTest, OpensOverTheWholeScreenAtTheScanningLevelAndTakesEveryClick) {
    open();
    QWidget* window = controller->window();
    EXPECT_EQ(window->windowTitle(), localizedString("RotatingView"));
    EXPECT_EQ(platform::windowLevel(window), 9999);
    EXPECT_EQ(window->geometry(), QRect(0, 0, 1440, 900));
    EXPECT_EQ(catcher().geometry, QRect(0, 0, 1440, 900));
    EXPECT_TRUE(takesClicks());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_NE(QApplication::activeWindow(), window);
    EXPECT_FALSE(clickFeedbackAllowed);
    EXPECT_EQ(radarAxialCount, 5);
    EXPECT_FALSE(radarPointerFollowsSight);
    EXPECT_TRUE(sharedCommonFunctions().radarCompletionHandler);
    EXPECT_TRUE(vc().arcView->animate());
    ASSERT_TRUE(beam().rotation().segment());
    EXPECT_TRUE(beam().rotation().segment()->repeats) << "the beam sweeps once it is shown";
}

TEST_F(RadarWindowTest, ThePivotTagChoosesTheCentreOrTheCornerAndThePeriod) {
    struct Case {
        int tag;
        bool centre;
        int period;
    };
    for (const auto& c :
         {Case{centreTag, true, 20}, Case{cornerTag, false, 10}, Case{7, false, 10}}) {
        SCOPED_TRACE(c.tag);
        open(c.tag);
        EXPECT_EQ(beam().showFromCenter, c.centre);
        EXPECT_EQ(radarSweepPeriod, c.period);
        EXPECT_EQ(inSeconds(beam().rotation().segment()->duration), c.period);
        closeWindow();
    }
}

TEST_F(RadarWindowTest, LeavingTheScreenStopsTheBeamAndGivesTheClickRingBack) {
    open();
    radarPointerFollowsSight = true;
    vc().mouseDown(1);
    ASSERT_EQ(radarClickState, 1);
    const QPointer<RotatingArc> arc = vc().arcView;
    controller->window()->hide();
    EXPECT_TRUE(clickFeedbackAllowed);
    EXPECT_EQ(radarClickState, 0);
    EXPECT_FALSE(arc->animate());
    EXPECT_FALSE(beam().timer.isActive());
    EXPECT_FALSE(beam().eventHandlerNew);
    EXPECT_TRUE(fake.eventMonitors.globalMonitors.empty());
    EXPECT_TRUE(fake.eventMonitors.localMonitors.empty());
    fake.eventPoster.warps.clear();
    advance(5);
    EXPECT_TRUE(fake.eventPoster.warps.empty());
}

// The click machine, one row of the radar window's state table each.
TEST_F(RadarWindowTest, TheClickStateTable) {
    enum class Beam { Sweeps, Frozen, ClickScheduled, DoubleClickWaits };
    struct Case {
        const char* name;
        int state;  // 1: reached by a real first click
        bool pending;
        int clickCount;
        int next;
        Beam beam;
    };
    const Case cases[] = {
        {"0, a click freezes the beam", 0, false, 1, 1, Beam::Frozen},
        {"1, a click clicks at the sight", 1, false, 1, 0, Beam::ClickScheduled},
        {"1, a double click's second press clicks at the sight", 1, false, 2, 0,
         Beam::ClickScheduled},
        {"0, a double click's second press double-clicks", 0, false, 2, 0, Beam::DoubleClickWaits},
        {"2, a click only goes back to 0", 2, false, 1, 0, Beam::Sweeps},
        {"5, likewise", 5, false, 1, 0, Beam::Sweeps},
        {"-1 is left alone", -1, false, 1, -1, Beam::Sweeps},
        {"0, a third press does nothing", 0, false, 3, 0, Beam::Sweeps},
        {"1, a third press does nothing", 1, false, 3, 1, Beam::Frozen},
        {"0 while a click is pending: ignored", 0, true, 1, 0, Beam::Sweeps},
        {"1 while a click is pending: ignored", 1, true, 1, 1, Beam::Frozen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        advance(1);
        if (c.state == 1) vc().mouseDown(1);
        ASSERT_EQ(radarClickState, c.state == 1 ? 1 : 0);
        radarClickState = c.state;
        radarClickPending = c.pending;

        vc().mouseDown(c.clickCount);
        EXPECT_EQ(radarClickState, c.next);
        const bool frozen = c.beam != Beam::Sweeps && c.beam != Beam::DoubleClickWaits;
        EXPECT_EQ(beam().rotation().isPaused(), frozen);
        EXPECT_EQ(beam().timer.isActive(), c.beam == Beam::Frozen);
        EXPECT_EQ(radarClickPending, c.pending || c.beam == Beam::ClickScheduled);
        EXPECT_EQ(radarDoubleClicking, c.beam == Beam::DoubleClickWaits);
        radarClickPending = false;
        closeWindow();
    }
}

TEST_F(RadarWindowTest, TheRightButtonReversesTheSweepOrTheSightAndKeepsTheState) {
    open();
    advance(1);
    controller->radarPanel()->pressed(MouseButton::Right, 1);
    EXPECT_TRUE(radarSweepReversed);
    EXPECT_EQ(radarClickState, 0);
    press();
    ASSERT_EQ(radarClickState, 1);
    press(MouseButton::Right);
    EXPECT_TRUE(radarSightInward);
    EXPECT_EQ(radarClickState, 1);
}

// Two clicks of the user on the virtual clock: the first freezes the beam, the second clicks at
// the sight's centre 0.1 s later, holds the pointer there for the pause and lets the beam
// sweep on from where it stood.
// "+" in the settings while the radar runs: the sweep goes on at once at the new speed from the
// angle the beam stands at, and the sight, once it runs, at its new speed too.
TEST_F(RadarWindowTest, SpeedsSteppedInTheSettingsWhileItRunsTakeEffectAtOnce) {
    open();
    radarWindowController = controller;
    RadarMouseView pane;
    pane.show();
    advance(2);
    const double before = beam().angle();
    EXPECT_NEAR(before, -1.5708 * 2 / 10, 1e-9);
    pane.UpDownAction(301);  // angular speed 3 to 4: a quarter turn in 9 s
    EXPECT_EQ(radarSweepPeriod, 9);
    EXPECT_NEAR(beam().angle(), before, 1e-6) << "from where it stands";
    advance(1);
    EXPECT_NEAR(beam().angle(), before - 1.5708 / 9, 1e-6);

    press();
    advance(0.1);
    const double offset = radarSightOffset;
    pane.UpDownAction(303);  // axial speed 5 to 6: a point every 8 ms
    EXPECT_EQ(radarAxialCount, 6);
    advance(0.08);
    EXPECT_NEAR(radarSightOffset - offset, 1 + 10, 1) << "a tick at once, then one every 8 ms";
}

// A window manager that focuses the window clicked holds the posted click until it lets it go
// on: the window lets it through until then, or a second at most, and catches again.
TEST_F(RadarWindowTest, AClickAWindowManagerHoldsPassesUntilItHasArrived) {
    for (const double heldFor : {0.05, 3.0}) {
        SCOPED_TRACE(heldFor);
        open();
        advance(2);
        press();
        advance(0.3);
        press();
        fake.eventPoster.held = true;
        advance(0.101);
        ASSERT_EQ(fake.eventPoster.mouseEvents.size(), 2u);
        advance(std::min(heldFor, 1.0) - 0.01);
        EXPECT_TRUE(letsClicksThrough()) << "the click would land on the window itself";
        if (heldFor < 1) fake.eventPoster.held = false;
        advance(0.015);
        EXPECT_TRUE(takesClicks());
        fake.eventPoster.held = false;
        fake.eventPoster.mouseEvents.clear();
        controller->closeRadar();
        advance(1);
    }
}

TEST_F(RadarWindowTest, TwoClicksClickAtTheSightAndTheSweepResumesAfterThePause) {
    open();
    advance(2);
    press();
    ASSERT_EQ(radarClickState, 1);
    const double frozen = beam().angle();
    advance(0.3);
    const QPointF sight = beam().sightPoint(beam().farEdge() - beam().circleRadius / 2);
    ASSERT_GT(sight.x(), 20);
    ASSERT_GT(sight.y(), 10);

    std::vector<bool> passedWhilePosting;
    fake.eventPoster.onMouseEvent = [&] { passedWhilePosting.push_back(letsClicksThrough()); };
    press();
    EXPECT_EQ(radarClickState, 0);
    EXPECT_EQ(radarSightPoint, sight);
    advance(0.099);
    EXPECT_TRUE(fake.eventPoster.mouseEvents.empty()) << "nothing before 0.1 s";
    advance(0.002);
    EXPECT_EQ(fake.eventPoster.mouseEvents,
              (std::vector<Mouse>{{Kind::Down, MouseButton::Left, sight, 1},
                                  {Kind::Up, MouseButton::Left, sight, 1}}));
    EXPECT_EQ(passedWhilePosting, (std::vector<bool>{true, true}))
        << "the click reaches what lies below";
    EXPECT_TRUE(takesClicks()) << "presses during the pause reach no application";
    EXPECT_EQ(fake.eventPoster.warps.back(), sight);
    EXPECT_EQ(vc().cView->alpha(), 1) << "the ring where the click landed";
    EXPECT_EQ(QRectF(vc().cView->geometry()).center().toPoint(), sight.toPoint());

    fake.eventPoster.warps.clear();
    advance(pause - 0.01);
    EXPECT_TRUE(beam().rotation().isPaused()) << "frozen during the pause";
    EXPECT_GT(fake.eventPoster.warps.size(), 100u);
    for (const QPointF& warp : fake.eventPoster.warps) EXPECT_EQ(warp, sight);
    press();
    EXPECT_EQ(radarClickState, 0) << "clicks are ignored while the pointer is held";

    advance(0.01);
    EXPECT_FALSE(beam().rotation().isPaused());
    EXPECT_FALSE(radarClickPending);
    EXPECT_FALSE(radarClicking);
    EXPECT_TRUE(takesClicks());
    EXPECT_EQ(beam().farEdge(), 0) << "the plain beam again";
    EXPECT_EQ(fake.eventPoster.mouseEvents.size(), 2u);
    advance(1);
    // Resumed 0.1 + 1.5 s after the second click, 0.001 s before the last step.
    EXPECT_NEAR(beam().angle(), frozen - 1.5708 * 1.001 / 10, 1e-9);
}

TEST_F(RadarWindowTest, AClickEverywhereShowsTheRingAndDuringTheHoldRestartsIt) {
    open();
    const auto globalDown = [&](platform::EventType type, QPointF at) {
        platform::InputEvent event;
        event.type = type;
        event.location = at;
        event.clickCount = 1;
        fake.eventMonitors.emitGlobal(event);
    };
    globalDown(platform::EventType::RightMouseDown, {300, 200});
    EXPECT_EQ(vc().cView->alpha(), 1);
    EXPECT_EQ(QRectF(vc().cView->geometry()).center(), QPointF(300, 200));
    // The window shows the ring's outline; the beam, along the top edge, shows in a solid window
    // of its own.
    const QRegion shown = controller->window()->mask();
    EXPECT_TRUE(shown.intersects(vc().cView->geometry()));
    EXPECT_FALSE(shown.contains(QPoint(300, 200)));
    EXPECT_FALSE(shown.contains(QPoint(400, 0)));
    const auto solid = fake.solidWindows.of(controller->window());
    ASSERT_EQ(solid.size(), 2u) << "the beam and its edge";
    EXPECT_TRUE(solid.front()->covers({400, 0}));

    press();
    press();
    advance(0.1 + pause - 0.5);
    globalDown(platform::EventType::LeftMouseDown, {900, 600});
    EXPECT_EQ(QRectF(vc().cView->geometry()).center(), QPointF(900, 600));
    advance(pause - 0.01);
    EXPECT_TRUE(radarClickPending) << "the hold runs the whole pause after the last click";
    advance(0.02);
    EXPECT_FALSE(radarClickPending);
}

// A stop at any moment of a click cancels what is still to come; the next radar window then
// answers clicks as the first did.
TEST_F(RadarWindowTest, AStopDuringAClickLeavesNothingPendingForTheNextWindow) {
    struct Case {
        const char* name;
        bool doubleClick;
        double stopAfter;
    };
    const Case cases[] = {
        {"before the click is posted", false, 0.05},
        {"during the hold", false, 0.6},
        {"while a double click waits", true, 0.6},
    };
    auto& hub = sharedCommonFunctions();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hub.startRadarMode();
        fake.scheduler.runDue();
        controller = radarWindowController;
        ASSERT_TRUE(controller);
        press();
        advance(0.2);
        if (c.doubleClick)
            vc().mouseDown(2);
        else
            press();
        advance(c.stopAfter);
        const auto posted = fake.eventPoster.mouseEvents.size();

        hub.stopRadarMode();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(controller);
        EXPECT_FALSE(radarClickPending);
        EXPECT_FALSE(radarClicking);
        EXPECT_FALSE(radarDoubleClicking);
        EXPECT_FALSE(radarSightInward);
        EXPECT_EQ(radarSightOffset, 0);
        advance(5);
        EXPECT_EQ(fake.eventPoster.mouseEvents.size(), posted) << "no click after the stop";

        hub.startRadarMode();
        fake.scheduler.runDue();
        controller = radarWindowController;
        ASSERT_TRUE(controller);
        press();
        EXPECT_EQ(radarClickState, 1) << "the new window answers the first click";
        EXPECT_TRUE(beam().rotation().isPaused());
        hub.stopRadarMode();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fake.eventPoster.mouseEvents.clear();
    }
}

// While a double click waits for its pause, clicks are ignored as while a click is pending, so
// no sight run starts that the double click would then cut short.
TEST_F(RadarWindowTest, ADoubleClickWaitsForThePauseAndIgnoresClicksMeanwhile) {
    open();
    vc().mouseDown(2);  // state 0: a double click at the last sight point, (0, 0) before any
    ASSERT_TRUE(radarDoubleClicking);
    press();
    EXPECT_EQ(radarClickState, 0);
    EXPECT_FALSE(beam().rotation().isPaused());
    advance(pause - 0.01);
    EXPECT_TRUE(fake.eventPoster.mouseEvents.empty());
    advance(0.02);
    const QPointF corner(0, 0);
    EXPECT_EQ(fake.eventPoster.mouseEvents,
              (std::vector<Mouse>{{Kind::Down, MouseButton::Left, corner, 1},
                                  {Kind::Up, MouseButton::Left, corner, 1},
                                  {Kind::Down, MouseButton::Left, corner, 2},
                                  {Kind::Up, MouseButton::Left, corner, 2}}));
    EXPECT_TRUE(takesClicks()) << "caught again once posted";
    EXPECT_TRUE(fake.eventPoster.warps.empty()) << "no hold after a double click";
    EXPECT_FALSE(radarClicking);
    advance(0.1);
    EXPECT_TRUE(takesClicks());
    press();
    EXPECT_EQ(radarClickState, 1);
}

TEST_F(RadarWindowTest, AQuickSecondPressCountsAsADoubleClick) {
    open();
    press();
    ASSERT_EQ(radarClickState, 1);
    press(MouseButton::Left, true);  // count 2 in state 1: the click at the sight
    EXPECT_TRUE(radarClickPending);
    EXPECT_FALSE(radarDoubleClicking);
}

// The spoken phrases in both click states about both pivots. The sweep's count stays within 1
// to 9 and its period follows the pivot; the sight's count may reach 0.
TEST_F(RadarWindowTest, TheSpokenCommandTable) {
    struct Case {
        const char* phrase;
        bool sightRuns;
        int tag;
        int countBefore;  // angularCount or radarAxialCount
        int countAfter;
        int periodAfter;  // for the sweep
    };
    const Case cases[] = {
        {"Faster", false, cornerTag, 3, 4, 9},        {"Speed up", false, cornerTag, 9, 9, 4},
        {"Slower", false, cornerTag, 3, 2, 11},       {"Speed down", false, cornerTag, 1, 1, 12},
        {"High speed", false, cornerTag, 3, 9, 4},    {"Low speed", false, cornerTag, 3, 1, 12},
        {"Faster", false, centreTag, 3, 4, 18},       {"Speed up", false, centreTag, 9, 9, 8},
        {"Slower", false, centreTag, 3, 2, 22},       {"Speed down", false, centreTag, 1, 1, 24},
        {"Maximum speed", false, centreTag, 3, 9, 8}, {"Minimum speed", false, centreTag, 5, 1, 24},
        {"Faster", true, cornerTag, 5, 6, 0},         {"Speed up", true, centreTag, 9, 9, 0},
        {"Slower", true, cornerTag, 5, 4, 0},         {"Speed down", true, centreTag, 0, 0, 0},
        {"High speed", true, cornerTag, 5, 9, 0},     {"Low speed", true, centreTag, 5, 1, 0},
    };
    auto& record = *sharedCommonFunctions().radarMouseModel;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phrase << (c.sightRuns ? ", sight " : ", sweep ")
                                        << (c.tag == centreTag ? "centre" : "corner"));
        record.angularCount = c.sightRuns ? 3 : c.countBefore;
        open(c.tag);
        advance(1);
        if (c.sightRuns) {
            radarAxialCount = c.countBefore;
            vc().mouseDown(1);
        }
        const double angle = beam().angle();
        const int saves = fake.settingsStore.saveCount;

        sharedCommonFunctions().radarCompletionHandler(true, VoiceCommandEnum::RADARMODE, c.phrase);
        EXPECT_EQ(fake.settingsStore.saveCount, saves + 1);
        if (c.sightRuns) {
            EXPECT_EQ(radarAxialCount, c.countAfter);
            EXPECT_EQ(record.axialCount, c.countAfter);
            const double offset = radarSightOffset;
            advance((10 - c.countAfter) / 500.0 * 10 + 1e-6);
            EXPECT_EQ(radarSightOffset, offset + 10) << "the run's timer at the new speed";
        } else {
            EXPECT_EQ(radarSweepPeriod, c.periodAfter);
            EXPECT_EQ(record.angularCount, c.countAfter);
            EXPECT_FALSE(radarSweepReversed) << "the sweep goes on in its direction";
            EXPECT_NEAR(beam().angle(), angle, 1e-6);
            const double full = c.tag == centreTag ? 6.2832 : 1.5708;
            advance(0.5);
            EXPECT_NEAR(beam().angle(), angle - full * 0.5 / c.periodAfter, 1e-6);
        }
        closeWindow();
    }
}

TEST_F(RadarWindowTest, SpokenCommandsActWhileTheSightRunsWhateverTheyAreCalledWith) {
    struct Case {
        bool sightRuns;
        bool on;
        VoiceCommandEnum mode;
        bool acts;
    };
    const Case cases[] = {
        {true, false, VoiceCommandEnum::XYMODE, true},
        {true, true, VoiceCommandEnum::RADARMODE, true},
        {false, false, VoiceCommandEnum::RADARMODE, false},
        {false, true, VoiceCommandEnum::XYMODE, false},
        {false, true, VoiceCommandEnum::RADARMODE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sightRuns << c.on << int(c.mode));
        open();
        if (c.sightRuns) vc().mouseDown(1);
        sharedCommonFunctions().radarCompletionHandler(c.on, c.mode, "Change direction");
        EXPECT_EQ(c.sightRuns ? radarSightInward : radarSweepReversed, c.acts);
        sharedCommonFunctions().radarCompletionHandler(true, VoiceCommandEnum::RADARMODE, "faster");
        EXPECT_EQ(radarAxialCount, 5) << "phrases match exactly, letter case included";
        EXPECT_EQ(radarSweepPeriod, 10);
        closeWindow();
        radarSightInward = radarSweepReversed = false;
    }
}

}  // namespace
