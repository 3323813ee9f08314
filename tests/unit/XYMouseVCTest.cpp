#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "Screens/CommonFunctions.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "Screens/settings/XYMouseView.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using Mouse = fakes::FakeEventPoster::MouseEvent;
using Kind = fakes::FakeEventPoster::MouseKind;

// The XY mode as the hub opens it on the fake 1440 x 900 screen: both bars at level 3, the
// pointer following, a pause of 0.5 s.
class XYMouseVCTest : public fakes::PlatformTest {
  protected:
    XYMouseVCTest() {
        auto& record = *sharedCommonFunctions().xyMouseMovementModel;
        record.vertical = 3;
        record.horizontal = 3;
        record.pause = 0.5;
        record.pointer = 1;
        sharedCommonFunctions().startXYMode();
        fake.scheduler.advanceSeconds(0.2);
        mode = xyModeWindowController;
    }
    ~XYMouseVCTest() override {
        if (mode) sharedCommonFunctions().stopXYMode();
    }

    // The bars at the virtual clock's time, between two frames too.
    const XYBars& bars() {
        mode->advance();
        return mode->bars();
    }
    fakes::ClickCatcherRecord& catcher() { return *fake.clickCatchers.of(mode->window()); }
    // A press and release of the user's on the window where it paints nothing.
    void click(QPoint where = {700, 450}) {
        catcher().buttonPressed({where, Qt::LeftButton});
        catcher().buttonReleased({where, Qt::LeftButton});
    }
    // n ticks of a bar at level 3.
    void ticks(int n) { fake.scheduler.advance(XYBars::tickInterval(3) * n); }
    void seconds(double s) { fake.scheduler.advanceSeconds(s); }
    platform::InputEvent mouseDown(platform::EventType type, QPointF where) {
        platform::InputEvent event;
        event.type = type;
        event.location = where;
        event.clickCount = 1;
        return event;
    }

    QPointer<XYMouseVC> mode;
};

TEST_F(XYMouseVCTest, WindowCoversTheScreenAtItsLevelTakesEveryClickAndNoFocus) {
    ASSERT_TRUE(mode);
    EXPECT_TRUE(xyModeOn);
    QWidget* window = mode->window();
    EXPECT_EQ(window->windowTitle(), "XYModeWindow");
    EXPECT_EQ(platform::windowLevel(window), 9999);
    EXPECT_EQ(window->geometry(), QRect(0, 0, 1440, 900));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_FALSE(platform::ignoresMouseEvents(window));
    EXPECT_EQ(catcher().geometry, QRect(0, 0, 1440, 900));
    EXPECT_TRUE(catcher().catching);
    EXPECT_FALSE(clickFeedbackAllowed);
    EXPECT_EQ(xyTimerGeneration, 1);
    EXPECT_TRUE(sharedCommonFunctions().xyCompletionHandler);
}

// The bars and the sight are a solid window over the screen, cut to them; the window itself shows
// only the click ring.
TEST_F(XYMouseVCTest, TheBarsAreASolidWindowCutToThem) {
    ticks(99);
    const auto solids = fake.solidWindows.of(mode->window());
    ASSERT_EQ(solids.size(), 1u);
    const auto& solid = *solids.front();
    EXPECT_TRUE(solid.shown);
    EXPECT_EQ(solid.geometry, QRectF(0, 0, 1440, 900));
    const int top = 900 - int(mode->bars().yValue) - 3;
    ASSERT_TRUE(solid.shape);
    EXPECT_EQ(solid.shape->boundingRect(), QRect(0, top, 1440, 3))
        << "the horizontal bar as last shown";
    EXPECT_FALSE(mode->window()->mask().intersects(mode->window()->rect()));
    EXPECT_FALSE(mode->window()->testAttribute(Qt::WA_TranslucentBackground))
        << "opaque: Qt clears the whole of a translucent window's screen-sized image";
    click();
    // At once: the vertical bar at x = 1, the ring of diameter 30 about the crossing's centre,
    // its hole and the empty screen.
    const QPoint centre(1 + 1, top + 1);
    EXPECT_TRUE(solid.covers(QPoint(2, 500)));
    EXPECT_TRUE(solid.covers(centre + QPoint(10, 10)));
    EXPECT_FALSE(solid.covers(centre + QPoint(5, 5)));
    EXPECT_FALSE(solid.covers(QPoint(600, 500)));
    EXPECT_FALSE(mode->window()->mask().contains(QPoint(2, 500)));
}

TEST_F(XYMouseVCTest, FramesFollowTheClockAndThePointerFollowsTheBar) {
    const auto elapsed = XYBars::tickInterval(3) * 30 + platform::seconds(XYMouseVC::frameInterval);
    fake.scheduler.advance(elapsed);
    const double painted = mode->bars().yValue;
    EXPECT_EQ(fake.eventPoster.warps.back(), QPointF(1.5, 900 - painted - 1 - 1.5))
        << "in the middle of the bar, one step behind it as painted";
    EXPECT_EQ(bars().yValue, 899 - int(elapsed / XYBars::tickInterval(3)))
        << "a tick every 6/550 s, though frames come every 1/60 s";
}

// A window manager that focuses the window clicked holds the posted click until it lets it go
// on: the window lets it through until then, and catches again.
TEST_F(XYMouseVCTest, AClickAWindowManagerHoldsPassesUntilItHasArrived) {
    for (const double heldFor : {0.05, 0.3}) {
        SCOPED_TRACE(heldFor);
        ticks(40);
        click();
        ticks(300);
        click();
        fake.eventPoster.held = true;
        fake.eventPoster.mouseEvents.clear();
        seconds(0.1);
        ASSERT_EQ(fake.eventPoster.mouseEvents.size(), 2u);
        seconds(heldFor - 0.01);
        EXPECT_FALSE(catcher().catching) << "the click would land on the window itself";
        fake.eventPoster.held = false;
        seconds(0.015);
        EXPECT_TRUE(catcher().catching);
        sharedCommonFunctions().stopXYMode();
        sharedCommonFunctions().startXYMode();
        seconds(0.2);
        mode = xyModeWindowController;
    }
}

// k ticks, a click, m ticks, a click: one left click at the crossing 0.1 s later while the
// window lets input through, the pointer held there for the pause, then the scan resumes.
TEST_F(XYMouseVCTest, TwoClicksClickOnceAtTheCrossingThenHoldAndResume) {
    constexpr int k = 40, m = 300;
    ticks(k);
    EXPECT_EQ(bars().yValue, 899 - k);
    click();
    ticks(m);
    EXPECT_EQ(bars().xValue, 1 + m);
    click();
    // The middle of the bars of 3 where they cross.
    const QPointF crossing(1 + m + 1.5, 1 + k - 1.5);
    EXPECT_EQ(fake.eventPoster.warps.back(), crossing) << "held at once";
    seconds(0.099);
    EXPECT_TRUE(fake.eventPoster.mouseEvents.empty());
    EXPECT_TRUE(catcher().catching);
    std::vector<bool> passedWhilePosting;
    fake.eventPoster.onMouseEvent = [&] {
        passedWhilePosting.push_back(!catcher().catching &&
                                     platform::ignoresMouseEvents(mode->window()));
    };
    seconds(0.001);
    const std::vector<Mouse> expected{{Kind::Down, platform::MouseButton::Left, crossing, 1},
                                      {Kind::Up, platform::MouseButton::Left, crossing, 1}};
    EXPECT_EQ(fake.eventPoster.mouseEvents, expected);
    EXPECT_EQ(passedWhilePosting, (std::vector<bool>{true, true}))
        << "the click reaches what lies below";
    EXPECT_TRUE(catcher().catching) << "presses during the pause reach no application";
    EXPECT_FALSE(platform::ignoresMouseEvents(mode->window()));
    // The desktop reports the crossing click to the global monitor: the pause counts from it.
    fake.eventMonitors.emitGlobal(mouseDown(platform::EventType::LeftMouseDown, crossing));

    fake.eventPoster.pointer = QPointF(5, 5);
    seconds(0.01);
    EXPECT_EQ(fake.eventPoster.pointer, crossing) << "the hold brings the pointer back";
    seconds(0.48);
    EXPECT_EQ(bars().xCounter, 2);
    seconds(0.01);
    EXPECT_EQ(bars().xCounter, 0);
    EXPECT_TRUE(catcher().catching);
    EXPECT_FALSE(bars().verticalShown);
    EXPECT_EQ(bars().xValue, 0);
    EXPECT_EQ(bars().yValue, 899 - k - 1) << "sweeps on from the click's height";
    ticks(10);
    EXPECT_EQ(bars().yValue, 899 - k - 11);
    EXPECT_EQ(fake.eventPoster.mouseEvents.size(), 2u);
}

// "+" in the settings while the bars sweep: the moving bar goes on from where it is at its new
// speed at once, without a stop and start.
TEST_F(XYMouseVCTest, SpeedsSteppedInTheSettingsTakeEffectAtOnce) {
    XYMouseView pane;
    pane.show();
    ticks(10);
    const double y = bars().yValue;
    pane.UpDownAction(301);  // the horizontal bar's speed, 3 to 4: a step every 5/550 s
    fake.scheduler.advance(XYBars::tickInterval(4) * 20);
    EXPECT_EQ(bars().yValue, y - 20);
    click();
    const double x = bars().xValue;
    pane.UpDownAction(303);  // the vertical bar's, 3 to 4
    fake.scheduler.advance(XYBars::tickInterval(4) * 20);
    EXPECT_EQ(bars().xValue, x + 20);
}

TEST_F(XYMouseVCTest, AStopWithinTheClickDelayPostsNothingAndMovesNothing) {
    ticks(10);
    click();
    ticks(10);
    click();
    seconds(0.05);
    sharedCommonFunctions().stopXYMode();
    const auto warps = fake.eventPoster.warps.size();
    seconds(2);
    EXPECT_TRUE(fake.eventPoster.mouseEvents.empty());
    EXPECT_EQ(fake.eventPoster.warps.size(), warps);
    EXPECT_FALSE(xyModeOn);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mode) << "the controller went with its window";
    EXPECT_TRUE(platform::windowsTitled("XYModeWindow").isEmpty());
}

TEST_F(XYMouseVCTest, AStopDuringThePauseEndsTheHoldAndTheResume) {
    click();
    click();
    seconds(0.2);
    sharedCommonFunctions().stopXYMode();
    const auto warps = fake.eventPoster.warps.size();
    seconds(2);
    EXPECT_EQ(fake.eventPoster.warps.size(), warps);
    EXPECT_EQ(fake.eventPoster.mouseEvents.size(), 2u);
}

TEST_F(XYMouseVCTest, ClicksDuringThePauseExtendItAndNeverClickAgain) {
    click();
    click();
    seconds(0.3);
    // Another application's right mouse-down, then a press on one of the program's windows.
    fake.eventMonitors.emitGlobal(mouseDown(platform::EventType::RightMouseDown, {50, 60}));
    seconds(0.4);
    EXPECT_EQ(bars().xCounter, 2) << "0.5 s from the last click seen";
    fake.eventMonitors.emitLocal(mouseDown(platform::EventType::LeftMouseDown, {50, 60}));
    seconds(0.3);
    click();  // the user's switch again, on the window, which caught it
    seconds(0.45);
    EXPECT_EQ(bars().xCounter, 2);
    seconds(0.05);
    EXPECT_EQ(bars().xCounter, 0);
    EXPECT_EQ(fake.eventPoster.mouseEvents.size(), 2u);

    // Outside the pause another application's clicks change nothing.
    fake.eventMonitors.emitGlobal(mouseDown(platform::EventType::RightMouseDown, {50, 60}));
    EXPECT_EQ(bars().xCounter, 0);
    EXPECT_FALSE(bars().clickPerform);
}

TEST_F(XYMouseVCTest, ADoubleClickInTheFirstScanClicksAtTheCrossingAtOnce) {
    ticks(20);
    click();
    seconds(0.05);
    click();  // the second press of a double click
    EXPECT_EQ(bars().xCounter, 2);
    seconds(0.1);
    EXPECT_EQ(fake.eventPoster.mouseEvents.size(), 2u);
}

// The desktop's time of each press decides, however late the program reads it: a press right
// after a double click continues it and clicks nothing, though the pause is over by the clock.
TEST_F(XYMouseVCTest, DoubleClicksAreCountedByTheDesktopsTimeOfThePresses) {
    struct Case {
        const char* name;
        std::uint32_t thirdPressMs;
        int xCounter;
    };
    const Case cases[] = {
        {"150 ms after the double click", 1200, 0},
        {"800 ms after it", 1850, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint where{700, 450};
        const auto press = [&](std::uint32_t timeMs) {
            catcher().buttonPressed({where, Qt::LeftButton, timeMs});
            catcher().buttonReleased({where, Qt::LeftButton, timeMs + 20});
        };
        ticks(20);
        press(1000);
        seconds(0.05);
        press(1050);
        ASSERT_EQ(bars().xCounter, 2) << "the double click clicks at the crossing";
        seconds(0.7);  // the pause of 0.5 s is over
        ASSERT_EQ(bars().xCounter, 0);
        press(c.thirdPressMs);
        EXPECT_EQ(bars().xCounter, c.xCounter);
        sharedCommonFunctions().stopXYMode();
        sharedCommonFunctions().startXYMode();
        seconds(0.2);
        mode = xyModeWindowController;
    }
}

TEST_F(XYMouseVCTest, RightButtonReleaseOnTheWindowReversesTheMovingBar) {
    ticks(5);
    catcher().buttonPressed({{10, 10}, Qt::RightButton});
    EXPECT_FALSE(bars().hRight) << "the press does nothing";
    catcher().buttonReleased({{10, 10}, Qt::RightButton});
    EXPECT_TRUE(bars().hRight);
    catcher().buttonPressed({{10, 10}, Qt::MiddleButton});
    EXPECT_EQ(bars().xCounter, 0) << "only the left button clicks";
}

TEST_F(XYMouseVCTest, PressesOnThePaintedBarsWorkLikeThoseOnTheCatcher) {
    const QPointF onBar(700, 900 - bars().yValue - 1);
    QMouseEvent press(QEvent::MouseButtonPress, onBar, onBar, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(mode->view(), &press);
    EXPECT_EQ(bars().xCounter, 1);
    QMouseEvent release(QEvent::MouseButtonRelease, onBar, onBar, Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(mode->view(), &release);
    EXPECT_TRUE(bars().vRight) << "the right button's release reverses";
}

TEST_F(XYMouseVCTest, SpokenPhrasesReachTheBarsThroughTheHubsSlot) {
    auto& slot = sharedCommonFunctions().xyCompletionHandler;
    slot(true, VoiceCommandEnum::XYMODE, "faster");
    EXPECT_EQ(bars().horizontalTime, 3) << "letter case counts";
    slot(true, VoiceCommandEnum::XYMODE, "Faster");
    EXPECT_EQ(bars().horizontalTime, 4);
    EXPECT_EQ(sharedCommonFunctions().xyMouseMovementModel->vertical, 3) << "not saved";
    const double y = bars().yValue;
    seconds(0.1);
    EXPECT_EQ(bars().yValue, y - 11) << "level 4: a tick every 5/550 s";
}

TEST_F(XYMouseVCTest, ScanAreaFollowsTheKeyboard) {
    storeKeyboardBaseSize(588, 245);
    keyboardShown = true;
    keyboardWindowOrigin = QPointF(200, 100);
    const QSizeF keyboard = sharedCommonFunctions().keyboardWindowSize();
    ASSERT_GT(keyboard.height(), 0);
    fake.notifications.post("KeyboardOnOff");
    EXPECT_EQ(bars().yValue, 100 + keyboard.height());
    EXPECT_EQ(bars().xValue, 200);
    ticks(1);
    EXPECT_EQ(bars().horizontalViewFrame,
              QRectF(200, 100 + keyboard.height() - 1, keyboard.width() + 20, 3));
    click();
    EXPECT_EQ(bars().xViewFrame, QRectF(201, 100, 3, keyboard.height() + 20));

    keyboardShown = false;
    fake.notifications.post("KeyboardOnOff");
    EXPECT_EQ(bars().xValue, 0) << "the vertical bar goes back to the new left bound";
    EXPECT_EQ(bars().yValue, 900);
}

TEST_F(XYMouseVCTest, ThePointerStaysWhereTheUserPutsItUnlessTheSettingSaysFollow) {
    sharedCommonFunctions().stopXYMode();
    sharedCommonFunctions().xyMouseMovementModel->pointer = 0;
    sharedCommonFunctions().startXYMode();
    seconds(0.2);
    mode = xyModeWindowController;
    const auto warps = fake.eventPoster.warps.size();
    ticks(50);
    click();
    ticks(50);
    EXPECT_EQ(fake.eventPoster.warps.size(), warps);
}

}  // namespace
