#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/ThemeColors.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/hands-free/DwellTimers.h"
#include "platform/status/Popover.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using fakes::FakeEventPoster;
using Kind = FakeEventPoster::MouseKind;
using platform::MouseButton;
using Events = std::vector<FakeEventPoster::MouseEvent>;

constexpr QPointF start{500, 400};
constexpr QPointF target{800, 300};
constexpr QPointF elsewhere{200, 650};

FakeEventPoster::MouseEvent down(QPointF p, int state = 1, MouseButton b = MouseButton::Left) {
    return {Kind::Down, b, p, state};
}
FakeEventPoster::MouseEvent up(QPointF p, int state = 1, MouseButton b = MouseButton::Left) {
    return {Kind::Up, b, p, state};
}
FakeEventPoster::MouseEvent dragged(QPointF p) {
    return {Kind::Dragged, MouseButton::Left, p, 0};
}

// A click-type bar on the fakes: dwell time 1 s, tolerance 10 points, no repeated clicks.
// The bar opens with the pointer at `start`, so its first check (against the origin) rests
// nowhere.
class DwellClickTest : public fakes::PlatformTest {
  protected:
    DwellClickTest() {
        options().dwellClick = 1.0;
        options().positionPixel = 10;
        options().allowRepeatClick = 0;
        fake.eventPoster.pointer = start;
    }
    ~DwellClickTest() override { closeAll(); }

    // Ends one case of a table: no bar, no timer, nothing recorded.
    void closeAll() {
        AutoClickWC::closeAutoClickWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fake.eventPoster.mouseEvents.clear();
        passes.clear();
        eventsAtPass.clear();
    }

    static ClickOptionModel& options() { return *sharedCommonFunctions().clickOptionModel; }

    AutoClickVC& open() {
        bar = new AutoClickWC;
        bar->contentViewController()->completionHandler = [this](bool f) {
            passes.push_back(f);
            eventsAtPass.push_back(events().size());
        };
        bar->showWindow();
        return *bar->contentViewController();
    }
    void moveTo(QPointF p) { fake.eventPoster.pointer = p; }
    // One dwell interval.
    void dwell(int intervals = 1) {
        for (int i = 0; i < intervals; ++i) fake.scheduler.advanceSeconds(1.0);
    }
    Events& events() { return fake.eventPoster.mouseEvents; }
    int count(Kind kind) const {
        return std::count_if(fake.eventPoster.mouseEvents.begin(),
                             fake.eventPoster.mouseEvents.end(),
                             [kind](const auto& e) { return e.kind == kind; });
    }
    // Moves to `p` and selects a click type there; its first check finds the pointer moved.
    void selectAt(QPointF p, QAbstractButton* button) {
        moveTo(p);
        button->click();
    }
    // Presses a dwell drag at `target` and moves on to `elsewhere` with the button held.
    void holdDrag(AutoClickVC& vc) {
        selectAt(target, vc.dragBtn);
        dwell();
        moveTo(elsewhere);
        fake.scheduler.advanceSeconds(0.05);
        ASSERT_TRUE(dwellTimers().leftButtonHeld());
        ASSERT_EQ(count(Kind::Down), 1);
        ASSERT_EQ(count(Kind::Up), 0);
    }

    QPointer<AutoClickWC> bar;
    std::vector<bool> passes;
    // How many events had been posted at each pass-through request.
    std::vector<std::size_t> eventsAtPass;
};

struct RestCase {
    const char* name;
    QPointF move;
    bool clicks;
};

TEST_F(DwellClickTest, PointerRestsWithinTheToleranceInclusive) {
    const RestCase cases[] = {
        {"still", {0, 0}, true},
        {"exactly the tolerance across", {10, 0}, true},
        {"exactly the tolerance down", {0, -10}, true},
        {"the tolerance on both axes", {-10, 10}, true},
        {"one point more across", {11, 0}, false},
        {"one point more down", {0, 11}, false},
        {"far on both axes", {40, -40}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(start);
        auto& vc = open();
        moveTo(start + c.move);
        dwell();
        const Events clicked{down(start + c.move), up(start + c.move)};
        EXPECT_EQ(events(), c.clicks ? clicked : Events{});
        EXPECT_EQ(vc.positionPixel, 10);
        closeAll();
    }
}

TEST_F(DwellClickTest, FirstCheckComparesWithTheOrigin) {
    moveTo({6, 8});
    open();
    EXPECT_EQ(events(), (Events{down({6, 8}), up({6, 8})}));
}

struct RepeatCase {
    int allowRepeatClick;
    int clicksWhileResting;  // over four intervals
};

TEST_F(DwellClickTest, RepeatGuardClicksARestingPlaceOnceUnlessRepeatsAreAllowed) {
    for (const auto& c : {RepeatCase{0, 1}, RepeatCase{1, 4}}) {
        SCOPED_TRACE(c.allowRepeatClick);
        options().allowRepeatClick = c.allowRepeatClick;
        moveTo(start);
        open();
        dwell(4);
        EXPECT_EQ(count(Kind::Down), c.clicksWhileResting);
        // Away and resting again clicks the new place.
        moveTo(target);
        dwell();
        dwell();
        EXPECT_EQ(events().back(), up(target));
        EXPECT_EQ(count(Kind::Down), c.clicksWhileResting + 1);
        closeAll();
    }
}

TEST_F(DwellClickTest, AMovingPointerIsNeverClicked) {
    open();
    for (int i = 1; i <= 6; ++i) {
        moveTo(start + QPointF(15 * i, 0));
        dwell();
    }
    EXPECT_TRUE(events().empty());
}

struct TypeCase {
    const char* name;
    QPointer<QAbstractButton> AutoClickVC::*button;
    Events events;
};

TEST_F(DwellClickTest, EachClickTypePostsItsEventsOnceThenLeftClickReturns) {
    const TypeCase cases[] = {
        {"right",
         &AutoClickVC::rightBtn,
         {down(target, 1, MouseButton::Right), up(target, 1, MouseButton::Right)}},
        {"double",
         &AutoClickVC::doubleBtn,
         {down(target, 1), up(target, 1), down(target, 2), up(target, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(start);
        auto& vc = open();
        QAbstractButton* button = vc.*c.button;
        selectAt(target, button);
        EXPECT_TRUE(button->isChecked());
        EXPECT_TRUE(events().empty()) << "the pointer had moved";
        dwell();
        EXPECT_EQ(events(), c.events);
        EXPECT_FALSE(button->isChecked());

        // Back in left mode: nothing more at this place, a left click at the next one.
        dwell(3);
        EXPECT_EQ(events(), c.events);
        moveTo(elsewhere);
        dwell(2);
        Events expected = c.events;
        expected.insert(expected.end(), {down(elsewhere), up(elsewhere)});
        EXPECT_EQ(events(), expected);
        closeAll();
    }
}

struct ChosenTypeCase {
    const char* name;
    QPointer<QAbstractButton> AutoClickVC::*button;
    FakeEventPoster::MouseEvent firstEvent;
};

// A type chosen by dwelling on its button: the left check clicks the button and arms the
// repeat guard there. Once the pointer has left the bar and rests, the type's first click
// comes at the second check, within two dwell times of the rest; a guard kept over the move
// cost one more interval (4.2 s here, against 2.7 s).
TEST_F(DwellClickTest, ATypeChosenByDwellingClicksWithinTwoDwellTimesOfTheNextRest) {
    constexpr double dwellTime = 1.5;  // the data model's default
    options().dwellClick = dwellTime;
    const QPointF onButton{180, 870};
    const ChosenTypeCase cases[] = {
        {"doubleBtn", &AutoClickVC::doubleBtn, down(target, 1)},
        {"rightBtn", &AutoClickVC::rightBtn, down(target, 1, MouseButton::Right)},
        {"dragBtn", &AutoClickVC::dragBtn, down(target)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(start);
        auto& vc = open();
        moveTo(onButton);
        vc.mouseEntered(c.name);
        fake.scheduler.advanceSeconds(2 * dwellTime);
        ASSERT_EQ(events(), (Events{down(onButton), up(onButton)})) << "the dwell on the button";
        (vc.*c.button)->click();  // that click reaching the button
        fake.scheduler.advanceSeconds(0.3);
        ASSERT_TRUE(vc.positionStop) << "the guard of the place clicked";

        vc.mouseExited(c.name);
        moveTo(target);
        events().clear();
        const auto rested = fake.scheduler.now();
        while (events().empty() && fake.scheduler.now() - rested < platform::seconds(10))
            fake.scheduler.advanceSeconds(0.05);
        const double after = std::chrono::duration<double>(fake.scheduler.now() - rested).count();
        EXPECT_LE(after, 2 * dwellTime + 0.05) << "first click " << after << " s after the rest";
        ASSERT_FALSE(events().empty());
        EXPECT_EQ(events().front(), c.firstEvent);
        closeAll();
    }
}

struct PassCase {
    const char* name;
    QPointer<QAbstractButton> AutoClickVC::*button;  // none for left
    std::size_t events;                              // posted while the pass-through is on
};

// Real clicks may be caught: every click type asks for the pass-through just before its events
// and withdraws it just after them, so nothing of the user's passes meanwhile.
TEST_F(DwellClickTest, EachClickPassesOnlyItsOwnEventsThrough) {
    const PassCase cases[] = {
        {"left", nullptr, 2},
        {"right", &AutoClickVC::rightBtn, 2},
        {"double", &AutoClickVC::doubleBtn, 4},
        {"drag press", &AutoClickVC::dragBtn, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(start);
        auto& vc = open();
        if (c.button) selectAt(target, vc.*c.button);
        dwell();
        EXPECT_EQ(passes, (std::vector<bool>{true, false}));
        EXPECT_EQ(eventsAtPass, (std::vector<std::size_t>{0, c.events}));
        dwell(3);
        EXPECT_EQ(passes.size(), 2u) << "nothing more at the same place";
        closeAll();
    }
}

TEST_F(DwellClickTest, DragPressesAtOneRestFollowsThePointerAndDropsAtTheNext) {
    auto& vc = open();
    selectAt(target, vc.dragBtn);
    EXPECT_TRUE(vc.isdrag);
    dwell();
    EXPECT_EQ(events(), (Events{down(target), dragged(target), dragged(target)}));
    EXPECT_FALSE(vc.isdrag);
    EXPECT_EQ(passes, (std::vector<bool>{true, false}));

    // Resting at the press point does not drop.
    dwell(3);
    EXPECT_EQ(count(Kind::Up), 0);

    // The follow step drags every 0.01 s to wherever the pointer is.
    events().clear();
    moveTo(elsewhere);
    fake.scheduler.advanceSeconds(0.1);
    EXPECT_EQ(events().size(), 10u);
    EXPECT_EQ(events().back(), dragged(elsewhere));

    dwell();  // the move clears the guard
    EXPECT_EQ(count(Kind::Up), 0);
    events().clear();
    dwell();  // the second rest drops here
    ASSERT_EQ(count(Kind::Up), 1);
    EXPECT_EQ(passes, (std::vector<bool>{true, false, true, false})) << "around the drop";
    const auto drop = std::find(events().begin(), events().end(), up(elsewhere));
    ASSERT_NE(drop, events().end());
    EXPECT_TRUE(
        std::none_of(drop, events().end(), [](const auto& e) { return e.kind == Kind::Dragged; }));
    EXPECT_FALSE(vc.dragBtn->isChecked());
    EXPECT_FALSE(dwellTimers().leftButtonHeld());

    // Back in left mode, the follow step has ended.
    events().clear();
    fake.scheduler.advanceSeconds(0.5);
    EXPECT_TRUE(events().empty());
    moveTo(target);
    dwell(2);
    EXPECT_EQ(events(), (Events{down(target), up(target)}));
}

struct ExitCase {
    const char* name;
    std::function<void(AutoClickVC&)> exit;
};

// Whatever ends a held drag releases the button where the pointer is, once, and the follow
// step posts nothing after it.
TEST_F(DwellClickTest, EveryWayOutOfAHeldDragReleasesTheButton) {
    const ExitCase cases[] = {
        {"drag turned off", [](AutoClickVC& vc) { vc.dragBtn->click(); }},
        {"right chosen", [](AutoClickVC& vc) { vc.rightBtn->click(); }},
        {"double chosen", [](AutoClickVC& vc) { vc.doubleBtn->click(); }},
        {"paused", [](AutoClickVC& vc) { vc.playBtn->click(); }},
        {"left spoken", [](AutoClickVC& vc) { vc.handleVoiceCommand("Select left click"); }},
        {"right spoken", [](AutoClickVC& vc) { vc.handleVoiceCommand("Select right click"); }},
        {"double spoken", [](AutoClickVC& vc) { vc.handleVoiceCommand("Select double click"); }},
        {"pause spoken", [](AutoClickVC& vc) { vc.handleVoiceCommand("Pause auto click"); }},
        {"dwell time changed", [](AutoClickVC&) { platform::notifications().post("resetTimer"); }},
        {"windows closed", [](AutoClickVC&) { AutoClickWC::closeAutoClickWindows(); }},
        {"bar closed by title",
         [](AutoClickVC& vc) { platform::closeWindowsTitled(vc.window()->windowTitle()); }},
        {"bar deleted", [](AutoClickVC& vc) { delete vc.window(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(start);
        auto& vc = open();
        holdDrag(vc);
        const QPointF at = elsewhere + QPointF(30, 0);  // away from every click place
        moveTo(at);
        c.exit(vc);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fake.scheduler.advanceSeconds(0.5);
        ASSERT_EQ(count(Kind::Up), 1);
        const auto release = std::find_if(events().begin(), events().end(),
                                          [](const auto& e) { return e.kind == Kind::Up; });
        EXPECT_EQ(*release, up(at));
        EXPECT_TRUE(std::none_of(release, events().end(),
                                 [](const auto& e) { return e.kind == Kind::Dragged; }));
        EXPECT_FALSE(dwellTimers().leftButtonHeld());
        closeAll();
    }
}

// The event poster goes right after the event loop, whether or not the loop's end closed the
// bar's windows: the release comes while the loop ends.
TEST_F(DwellClickTest, AHeldDragIsReleasedWhenTheProgramQuits) {
    auto& vc = open();
    holdDrag(vc);
    // An end of the loop that leaves the windows open.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    ASSERT_TRUE(bar && bar->window()->isVisible());
    EXPECT_EQ(count(Kind::Up), 1);
    EXPECT_FALSE(dwellTimers().leftButtonHeld());
    fake.scheduler.advanceSeconds(0.5);
    EXPECT_EQ(events().back().kind, Kind::Up) << "no drag after the release";
}

TEST_F(DwellClickTest, PauseStopsClickingAndResumeStartsItAgain) {
    auto& vc = open();
    selectAt(target, vc.rightBtn);
    vc.playBtn->click();
    EXPECT_TRUE(vc.playBtn->isChecked());
    EXPECT_TRUE(passes.empty()) << "caught clicks stay caught while paused";
    for (auto* type : {vc.dragBtn.data(), vc.rightBtn.data(), vc.doubleBtn.data()}) {
        EXPECT_FALSE(type->isChecked());
        EXPECT_FALSE(type->isEnabled());
    }
    dwell(3);
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(dwellTimers().dwellClickRunning());

    // Resuming checks at once, in left mode: the resting pointer is clicked.
    vc.playBtn->click();
    EXPECT_FALSE(vc.playBtn->isChecked());
    EXPECT_TRUE(vc.rightBtn->isEnabled());
    EXPECT_FALSE(vc.rightBtn->isChecked());
    EXPECT_TRUE(dwellTimers().dwellClickRunning());
    EXPECT_EQ(events(), (Events{down(target), up(target)}));
    EXPECT_EQ(passes, (std::vector<bool>{true, false}));
}

TEST_F(DwellClickTest, WhilePausedOnlyThePlayButtonIsClickedByDwelling) {
    auto& vc = open();
    vc.playBtn->click();
    dwell();  // in left mode the next check off the bar stops the timer
    EXPECT_FALSE(dwellTimers().dwellClickRunning());

    const QPointF playButton{20, 870};
    moveTo(playButton);
    vc.mouseEntered("playBtn");
    EXPECT_TRUE(dwellTimers().dwellClickRunning());
    EXPECT_FALSE(vc.playToolTip->isHidden());
    EXPECT_TRUE(events().empty());
    dwell();
    EXPECT_EQ(events(), (Events{down(playButton), up(playButton)})) << "the click that resumes";

    vc.mouseExited("playBtn");
    EXPECT_FALSE(dwellTimers().dwellClickRunning());
    EXPECT_TRUE(vc.playToolTip->isHidden());
}

// Dwelling alone pauses and resumes, over and over, though the pointer comes back to the very
// point of the click that paused.
TEST_F(DwellClickTest, DwellingOnPlayPausesAndResumesAfterThePointerWasElsewhere) {
    auto& vc = open();
    const QPointF playButton{20, 870};
    // The bar's own answer to a click the fake poster only records.
    const auto clickedPlay = [&] {
        if (events() != Events{down(playButton), up(playButton)}) return false;
        events().clear();
        vc.playBtn->click();
        return true;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        moveTo(playButton);
        vc.mouseEntered("playBtn");
        dwell(2);
        ASSERT_TRUE(clickedPlay()) << "the rest that pauses";
        ASSERT_TRUE(vc.playBtn->isChecked());
        dwell(2);
        EXPECT_TRUE(events().empty()) << "one click a rest";

        vc.mouseExited("playBtn");
        moveTo(target);
        dwell(3);
        EXPECT_TRUE(events().empty()) << "paused";
        moveTo(playButton);
        vc.mouseEntered("playBtn");
        EXPECT_TRUE(events().empty()) << "no click before a rest";
        dwell();
        ASSERT_TRUE(clickedPlay()) << "the rest that resumes";
        ASSERT_FALSE(vc.playBtn->isChecked());
        vc.mouseExited("playBtn");
        moveTo(target);
        dwell(2);
        EXPECT_EQ(events(), (Events{down(target), up(target)})) << "clicking again";
        events().clear();
    }
}

TEST_F(DwellClickTest, TypeChecksMakeNoClickOverTheBarsButtons) {
    auto& vc = open();
    selectAt(target, vc.rightBtn);
    vc.mouseEntered("rightBtn");
    EXPECT_TRUE(vc.isButtonHover);
    EXPECT_FALSE(vc.rightToolTip->isHidden());
    dwell(2);
    EXPECT_TRUE(events().empty());
    vc.mouseExited("rightBtn");
    EXPECT_TRUE(vc.rightToolTip->isHidden());
    dwell();
    EXPECT_EQ(events(),
              (Events{down(target, 1, MouseButton::Right), up(target, 1, MouseButton::Right)}));
}

TEST_F(DwellClickTest, LeftCheckClicksTheBarsButtonsByDwelling) {
    auto& vc = open();
    vc.mouseEntered("dragBtn");
    dwell();
    EXPECT_EQ(events(), (Events{down(start), up(start)}));
}

// The colour of the first opaque pixel of a button's icon.
QRgb tintOf(const QAbstractButton* button) {
    const QImage image = button->icon().pixmap(32, 32).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255) return image.pixel(x, y);
    return 0;
}

TEST_F(DwellClickTest, ButtonsTakeTheToolbarColourWhenHoveredOrSelected) {
    sharedCommonFunctions().generalKBModel->barcolorSelectedIndex = 12;  // green
    const QRgb highlight = paletteColor(12).rgb();
    auto& vc = open();
    for (auto* button :
         {vc.playBtn.data(), vc.dragBtn.data(), vc.rightBtn.data(), vc.doubleBtn.data()})
        EXPECT_EQ(tintOf(button), themeBlueColor().rgb());
    for (auto* tip : {vc.playToolTip.data(), vc.dragToolTip.data(), vc.rightToolTip.data(),
                      vc.doubleToolTip.data()})
        EXPECT_TRUE(tip->isHidden());

    vc.mouseEntered("doubleBtn");
    EXPECT_EQ(tintOf(vc.doubleBtn), highlight);
    vc.mouseExited("doubleBtn");
    EXPECT_EQ(tintOf(vc.doubleBtn), themeBlueColor().rgb());

    moveTo(target);
    vc.handleVoiceCommand("Select drag and drop");
    vc.mouseEntered("dragBtn");
    vc.mouseExited("dragBtn");
    EXPECT_EQ(tintOf(vc.dragBtn), highlight) << "a selected button keeps its highlight";

    vc.playBtn->click();
    EXPECT_EQ(tintOf(vc.playBtn), highlight);
    EXPECT_EQ(tintOf(vc.dragBtn), themeBlueColor().rgb());
}

TEST_F(DwellClickTest, DwellTimeStaysWithinTheClickOptionsBounds) {
    struct Case {
        const char* name;
        QVariant stored;
        double interval;
    };
    const Case cases[] = {
        {"absent", QVariant(), 1.0},
        {"zero", 0.0, 1.0},
        {"negative", -3.0, 1.0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 1.0},
        {"lowest", 1.0, 1.0},
        {"between", 2.5, 2.5},
        {"highest", 10.0, 10.0},
        {"too long", 60.0, 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options().setValue("dwellClick", c.stored);
        moveTo(start);
        open();
        fake.scheduler.advanceSeconds(c.interval - 0.01);
        EXPECT_TRUE(events().empty());
        fake.scheduler.advanceSeconds(0.02);
        EXPECT_EQ(count(Kind::Down), 1);
        closeAll();
    }
}

TEST_F(DwellClickTest, DwellTimeChangeRestartsTheLeftCheckAtTheNewInterval) {
    auto& vc = open();
    options().dwellClick = 3.0;
    platform::notifications().post("resetTimer");
    EXPECT_TRUE(events().empty()) << "no check at once";
    fake.scheduler.advanceSeconds(2.9);
    EXPECT_TRUE(events().empty());
    fake.scheduler.advanceSeconds(0.2);
    EXPECT_EQ(events(), (Events{down(start), up(start)}));

    // With a type selected, the restarted left check makes no click until the type changes.
    events().clear();
    selectAt(target, vc.doubleBtn);
    platform::notifications().post("resetTimer");
    fake.scheduler.advanceSeconds(9);
    EXPECT_TRUE(vc.doubleBtn->isChecked());
    EXPECT_TRUE(events().empty());
}

// Events with each run of drags to one point shown once.
Events collapsed(const Events& events) {
    Events shown;
    for (const auto& e : events)
        if (shown.empty() || e.kind != Kind::Dragged || !(shown.back() == e)) shown.push_back(e);
    return shown;
}

struct PhraseCase {
    const char* phrase;
    std::function<void(AutoClickVC&)> before;
    // The buttons on afterwards: play, drag, right, double.
    std::array<bool, 4> buttons;
    Events events;  // within two intervals, resting at the pointer
};

TEST_F(DwellClickTest, SpokenPhrasesSelectTypesPauseAndResume) {
    const auto none = [](AutoClickVC&) {};
    const auto pause = [](AutoClickVC& vc) { vc.playBtn->click(); };
    const auto right = [this](AutoClickVC& vc) { selectAt(elsewhere, vc.rightBtn); };
    const Events left{down(target), up(target)};
    const PhraseCase cases[] = {
        {"Select right click",
         none,
         {false, false, true, false},
         {down(target, 1, MouseButton::Right), up(target, 1, MouseButton::Right)}},
        {"Select double click",
         none,
         {false, false, false, true},
         {down(target, 1), up(target, 1), down(target, 2), up(target, 2)}},
        {"Select drag and drop",
         none,
         {false, true, false, false},
         {down(target), dragged(target)}},
        {"Select left click", right, {false, false, false, false}, left},
        {"Pause auto click", none, {true, false, false, false}, {}},
        {"Resume auto click", pause, {false, false, false, false}, left},
        // Phrases whose condition fails, and others, change nothing.
        {"Pause auto click", pause, {true, false, false, false}, {}},
        {"Resume auto click", none, {false, false, false, false}, left},
        {"Select left click", none, {false, false, false, false}, left},
        {"Select right click", pause, {true, false, false, false}, {}},
        {"Select double click", pause, {true, false, false, false}, {}},
        {"select right click", none, {false, false, false, false}, left},
        {"Right click", none, {false, false, false, false}, left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        moveTo(start);
        auto& vc = open();
        c.before(vc);
        moveTo(target);
        sharedCommonFunctions().autoClickCompletionHandler(c.phrase);
        const std::array<bool, 4> buttons{vc.playBtn->isChecked(), vc.dragBtn->isChecked(),
                                          vc.rightBtn->isChecked(), vc.doubleBtn->isChecked()};
        EXPECT_EQ(buttons, c.buttons);
        dwell(2);
        EXPECT_EQ(collapsed(events()), c.events);
        closeAll();
    }
}

// A toolbar with one button, shown as the program's toolbar popover.
struct Toolbar {
    Toolbar() {
        auto* content = new QWidget;
        content->setFixedSize(200, 60);
        button = new QToolButton(content);
        button->setGeometry(20, 10, 40, 40);
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++clicks; });
        popover.setContentViewController(content);
        popover.show(QRect(600, 0, 20, 20));
        toolbarPopover = &popover;
    }
    ~Toolbar() { toolbarPopover = nullptr; }
    QPointF buttonCentre() const { return button->mapToGlobal(button->rect().center()); }

    platform::Popover popover;
    QPointer<QToolButton> button;
    int clicks = 0;
};

struct ScanningRestCase {
    const char* name;
    // Run with the pointer just moved onto the toolbar's button, before it rests there.
    std::function<void(Toolbar&, fakes::FakeEventMonitors&)> arrive;
    int toolbarClicks;  // over three dwell intervals
    std::size_t posted;
};

// While a scanning mode runs its window takes every click: a rest works the program's toolbar
// in the program, once, and posts nothing; a rest whose click started the mode, or where a
// press landed while it ran, works nothing.
TEST_F(DwellClickTest, UnderAScanningModeARestWorksTheToolbarOnceAndPostsNothing) {
    const auto scanning = [](PointerModeFlag& mode) {
        return [&mode](Toolbar&, fakes::FakeEventMonitors&) { mode = true; };
    };
    const ScanningRestCase cases[] = {
        {"XY bars", scanning(xyModeOn), 1, 0},
        {"radar", scanning(radarModeOn), 1, 0},
        {"disabled button",
         [](Toolbar& toolbar, fakes::FakeEventMonitors&) {
             xyModeOn = true;
             toolbar.button->setEnabled(false);
         },
         0, 0},
        {"a press there while the mode runs",
         [](Toolbar& toolbar, fakes::FakeEventMonitors& monitors) {
             radarModeOn = true;
             platform::InputEvent press;
             press.location = toolbar.buttonCentre() + QPointF(3, -2);
             monitors.emitLocal(press);
         },
         0, 0},
        {"the rest's click started the mode",
         [this](Toolbar&, fakes::FakeEventMonitors&) {
             dwell(2);
             ASSERT_EQ(events().size(), 2u);
             xyModeOn = true;
         },
         0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(start);
        open();
        Toolbar toolbar;
        moveTo(toolbar.buttonCentre());
        c.arrive(toolbar, fake.eventMonitors);
        dwell(3);
        EXPECT_EQ(toolbar.clicks, c.toolbarClicks);
        // A rest off the program's controls clicks nothing either.
        moveTo(elsewhere);
        dwell(3);
        EXPECT_EQ(events().size(), c.posted);
        xyModeOn = radarModeOn = false;
        closeAll();
    }
}

TEST_F(DwellClickTest, ARestThatStoppedAScanningModeClicksNoMoreThereButElsewhere) {
    options().allowRepeatClick = 1;
    open();
    Toolbar toolbar;
    QObject::connect(toolbar.button, &QAbstractButton::clicked, [] { xyModeOn = false; });
    xyModeOn = true;
    moveTo(toolbar.buttonCentre());
    dwell(4);
    EXPECT_EQ(toolbar.clicks, 1);
    EXPECT_TRUE(events().empty());
    moveTo(elsewhere);
    dwell(2);
    EXPECT_EQ(events(), (Events{down(elsewhere), up(elsewhere)}));
}

TEST_F(DwellClickTest, AClosedBarClicksNoMore) {
    auto& vc = open();
    bar->window()->close();
    EXPECT_TRUE(vc.isAppDismiss);
    dwell(3);
    EXPECT_TRUE(events().empty());
}

TEST_F(DwellClickTest, TheNewestBarHoldsTheVoiceSlot) {
    open();
    auto& second = open();
    moveTo(target);
    sharedCommonFunctions().autoClickCompletionHandler("Select right click");
    EXPECT_TRUE(second.rightBtn->isChecked());
}

}  // namespace
