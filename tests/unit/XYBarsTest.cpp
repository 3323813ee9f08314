#include <gtest/gtest.h>

#include <functional>

#include "Screens/ModeState.h"
#include "Screens/scanning-bars/XYBars.h"

namespace {

using platform::Duration;
using platform::TimePoint;
using namespace std::chrono_literals;

constexpr QSizeF window{1440, 900};
const XYScanArea wholeScreen = XYScanArea::of(window, std::nullopt);
// The keyboard at (200, 100), 588 x 245 points.
const QRectF keyboard{200, 100, 588, 245};
const XYScanArea overKeyboard = XYScanArea::of(window, keyboard);

// The bars over an area with speed levels 3 and their own clock, advanced in whole
// milliseconds as a Qt timer ticks.
struct Bars {
    explicit Bars(const XYScanArea& area = wholeScreen, int horizontal = 3, int vertical = 3)
        : area(area) {
        resetModeState();
        bars.setUp(horizontal, vertical, 3, 10, area, window.height(), now);
    }
    void run(Duration by, Duration step = 1ms) {
        for (const TimePoint end = now + by; now < end;) {
            now = std::min(end, now + step);
            bars.advanceTo(now, area);
        }
    }
    // Exactly n more ticks of a bar at this level.
    void ticks(int n, int level) {
        run(XYBars::tickInterval(level) * n, XYBars::tickInterval(level));
    }
    XYBars::MouseDown press(int clickCount = 1) { return bars.mouseDown(clickCount, now, area); }

    XYScanArea area;
    TimePoint now{1s};
    XYBars bars;
};

TEST(XYBarsTest, HorizontalBarStartsAtTheTopMovesDownAndWrapsOneTickAfterTheBottom) {
    Bars b;
    EXPECT_EQ(b.bars.yValue, 899) << "set-up runs one tick at once";
    EXPECT_TRUE(b.bars.startXY);
    EXPECT_FALSE(b.bars.horizontalTagged()) << "set-up's timer is the untagged one";
    b.ticks(899, 3);
    EXPECT_EQ(b.bars.yValue, 0);
    b.ticks(1, 3);
    EXPECT_EQ(b.bars.yValue, 900) << "back at the top one tick after reaching 0";
    EXPECT_EQ(b.bars.horizontalViewFrame, QRectF(0, 900, 1440, 3));
}

TEST(XYBarsTest, PointerTrailsTheHorizontalBarByOneStepAndSitsOnTheVerticalBar) {
    Bars b;
    b.ticks(10, 3);
    EXPECT_EQ(b.bars.yValue, 889);
    EXPECT_EQ(b.bars.pointerTarget, QPointF(1.5, 891.5))
        << "the middle of the bar of 3 as it was before the last step";
    b.press();
    b.ticks(5, 3);
    EXPECT_EQ(b.bars.xValue, 6);
    EXPECT_EQ(b.bars.pointerTarget, QPointF(7.5, 890.5))
        << "the crossing's middle, the sight's own point";
}

// Each level's sweep of the 900-point screen takes 900 × (9 − n) / 550 s, within 2 %, though
// the clock is read only in whole milliseconds.
TEST(XYBarsTest, EveryLevelSweepsAtItsSpeed) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        Bars b(wholeScreen, level, level);
        const TimePoint start = b.now;
        while (b.bars.yValue > 0) b.run(1ms, 1ms);
        const double seconds = std::chrono::duration<double>(b.now - start).count();
        const double expected = 899 * (9.0 - level) / 550;
        EXPECT_NEAR(seconds, expected, expected * 0.02);

        b.press();
        const TimePoint vertical = b.now;
        while (b.bars.xValue < window.width()) b.run(1ms, 1ms);
        const double across = std::chrono::duration<double>(b.now - vertical).count();
        const double expectedAcross = (window.width() - 1) * (9.0 - level) / 550;
        EXPECT_NEAR(across, expectedAcross, expectedAcross * 0.02);
    }
}

// What each press does in each phase.
TEST(XYBarsTest, PhaseTable) {
    struct Row {
        const char* name;
        std::function<void(Bars&)> before;
        int clickCount;
        XYBars::MouseDown outcome;
        int phase;
        bool horizontalRuns;
        bool verticalRuns;
    };
    const auto none = [](Bars&) {};
    const auto vertical = [](Bars& b) { b.press(); };
    const auto clicking = [](Bars& b) {
        b.press();
        b.press();
    };
    const std::vector<Row> rows{
        {"0, single press", none, 1, XYBars::MouseDown::Nothing, 1, false, true},
        {"0, second press of a double click", none, 2, XYBars::MouseDown::Nothing, 0, true, false},
        {"1, single press", vertical, 1, XYBars::MouseDown::ClickAtCrossing, 2, false, false},
        {"1, second press of a double click", vertical, 2, XYBars::MouseDown::ClickAtCrossing, 2,
         false, false},
        {"2, any press", clicking, 1, XYBars::MouseDown::HoldPointer, 2, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bars b;
        row.before(b);
        EXPECT_EQ(b.press(row.clickCount), row.outcome);
        EXPECT_FALSE(b.bars.startXY);
        EXPECT_EQ(b.bars.xCounter, row.phase);
        EXPECT_EQ(b.bars.clickPerform, row.phase == 2);
        EXPECT_EQ(b.bars.horizontalRunning(), row.horizontalRuns);
        EXPECT_EQ(b.bars.verticalRunning(), row.verticalRuns);
    }
}

TEST(XYBarsTest, FirstPressFreezesTheHorizontalBarAndStartsTheVerticalBarWithTheSight) {
    Bars b;
    b.ticks(20, 3);
    b.press();
    EXPECT_EQ(b.bars.xValue, 1) << "one tick at once";
    EXPECT_TRUE(b.bars.verticalShown);
    EXPECT_TRUE(b.bars.sightShown);
    b.ticks(40, 3);
    EXPECT_EQ(b.bars.yValue, 879) << "the horizontal bar stands still";
    EXPECT_EQ(b.bars.xViewFrame, QRectF(41, 0, 3, 900));
    EXPECT_EQ(b.bars.sightFrame(), QRectF(41 + 1.5 - 15, 879 + 1.5 - 15, 30, 30));
}

TEST(XYBarsTest, AVerticalPassThatEndsHandsOverToTheHorizontalBarWhereItStopped) {
    Bars b;
    b.ticks(20, 3);
    b.press();
    b.ticks(1439, 3);
    EXPECT_EQ(b.bars.xValue, 1440);
    EXPECT_EQ(b.bars.xCounter, 1);
    b.ticks(1, 3);
    EXPECT_EQ(b.bars.xCounter, 0);
    EXPECT_EQ(b.bars.xValue, 0);
    EXPECT_FALSE(b.bars.verticalShown);
    EXPECT_TRUE(b.bars.horizontalTagged());
    EXPECT_EQ(b.bars.yValue, 878) << "the hand-over ticks the horizontal bar once at once";
}

TEST(XYBarsTest, ReversingEachBar) {
    Bars b;
    b.ticks(10, 3);
    b.bars.reverseDirection(b.now, b.area);
    EXPECT_TRUE(b.bars.hRight);
    EXPECT_EQ(b.bars.yValue, 890) << "restarts with one tick upward";
    b.ticks(10, 3);
    EXPECT_EQ(b.bars.yValue, 900);
    b.ticks(1, 3);
    EXPECT_EQ(b.bars.yValue, 0) << "past the top it comes back at the bottom";

    Bars v;
    v.press();
    v.ticks(4, 3);
    v.bars.reverseDirection(v.now, v.area);
    EXPECT_TRUE(v.bars.vRight);
    EXPECT_EQ(v.bars.xValue, 4);
    v.ticks(4, 3);
    EXPECT_EQ(v.bars.xValue, 0);
    EXPECT_EQ(v.bars.xCounter, 1) << "the pass ends at the next tick";
    v.bars.reverseDirection(v.now, v.area);
    EXPECT_FALSE(v.bars.vRight);
    EXPECT_EQ(v.bars.xCounter, 0)
        << "reversed at exactly 0 the bar goes to the right edge, where moving right it ends";
}

TEST(XYBarsTest, ScanBoundsOverTheKeyboard) {
    Bars b(overKeyboard);
    EXPECT_EQ(b.bars.yValue, 365) << "from the keyboard's lower edge the first tick wraps to its "
                                     "top + 20";
    EXPECT_EQ(b.bars.horizontalViewFrame, QRectF(200, 365, 608, 3));
    b.ticks(265, 3);
    EXPECT_EQ(b.bars.yValue, 100);
    b.ticks(1, 3);
    EXPECT_EQ(b.bars.yValue, 365);

    b.ticks(10, 3);
    b.press();
    EXPECT_EQ(b.bars.xValue, 201);
    EXPECT_EQ(b.bars.xViewFrame, QRectF(201, 100, 3, 265));
    b.ticks(607, 3);
    EXPECT_EQ(b.bars.xValue, 808) << "right bound: keyboard x + width + 20";
    b.ticks(1, 3);
    EXPECT_EQ(b.bars.xCounter, 0);
    EXPECT_EQ(b.bars.xValue, 200);

    b.press();
    b.bars.reverseDirection(b.now, b.area);
    EXPECT_EQ(b.bars.xValue, 200);
    EXPECT_EQ(b.bars.xCounter, 1);
    b.ticks(1, 3);
    EXPECT_EQ(b.bars.xCounter, 0) << "reversed at the keyboard's left edge the pass ends";
}

TEST(XYBarsTest, TheKeyboardComingOrGoingMovesTheScanOrigin) {
    Bars b;
    b.ticks(30, 3);
    b.bars.restartFromScanOrigin(overKeyboard);
    EXPECT_EQ(b.bars.yValue, 345) << "the keyboard's top, without the 20-point margin";
    EXPECT_EQ(b.bars.xValue, 200);
    b.bars.restartFromScanOrigin(wholeScreen);
    EXPECT_EQ(b.bars.yValue, 900);
    EXPECT_EQ(b.bars.xValue, 0);
}

TEST(XYBarsTest, TaggedTimerOfAnEarlierGenerationMovesNothing) {
    Bars b;
    b.bars.reverseDirection(b.now, b.area);
    const double y = b.bars.yValue;
    ++xyTimerGeneration;
    b.ticks(50, 3);
    EXPECT_EQ(b.bars.yValue, y);
    EXPECT_TRUE(b.bars.horizontalRunning()) << "the timer stays scheduled";
}

TEST(XYBarsTest, ResumeAfterClickSweepsOnFromTheClicksHeight) {
    Bars b(overKeyboard);
    b.ticks(10, 3);
    b.press();
    b.ticks(10, 3);
    b.press();
    const double y = b.bars.yValue;
    b.bars.resumeAfterClick(b.now, b.area, true);
    EXPECT_EQ(b.bars.xCounter, 0);
    EXPECT_FALSE(b.bars.clickPerform);
    EXPECT_EQ(b.bars.xValue, 200) << "the next vertical scan starts at the left bound";
    EXPECT_EQ(b.bars.yValue, y - 1);
    EXPECT_FALSE(b.bars.verticalShown);
    b.press();
    EXPECT_FALSE(b.bars.vRight) << "every vertical scan starts moving right";
}

// The spoken phrases: which level they change and which timer then runs.
TEST(XYBarsTest, VoiceRows) {
    enum class Phase { First, Horizontal, Vertical, Clicking };
    struct Row {
        const char* phrase;
        Phase phase;
        int level;  // of the bar the row is about, before
        int expected;
        bool changes;
        bool tagged;  // the horizontal timer afterwards
    };
    const std::vector<Row> rows{
        {"Faster", Phase::First, 3, 4, true, true},
        {"Speed up", Phase::Horizontal, 3, 4, true, true},
        {"Faster", Phase::Vertical, 3, 4, true, false},
        {"Faster", Phase::First, 6, 6, false, false},
        {"Slower", Phase::First, 3, 2, true, false},
        {"Speed down", Phase::Clicking, 3, 2, true, true},
        {"Slower", Phase::Vertical, 1, 1, false, false},
        {"High speed", Phase::First, 2, 6, true, false},
        {"Maximum speed", Phase::Horizontal, 2, 6, true, true},
        {"Low speed", Phase::Vertical, 5, 1, true, false},
        {"Minimum speed", Phase::Clicking, 5, 1, true, true},
        {"faster", Phase::First, 3, 3, false, false},
        {"SPEED UP", Phase::Horizontal, 3, 3, false, true},
        {"Go faster", Phase::Vertical, 3, 3, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.phrase);
        SCOPED_TRACE(int(row.phase));
        const bool vertical = row.phase == Phase::Vertical;
        Bars b(wholeScreen, vertical ? 3 : row.level, vertical ? row.level : 3);
        if (row.phase != Phase::First) b.press();
        if (row.phase == Phase::Clicking || row.phase == Phase::Horizontal) b.press();
        if (row.phase == Phase::Horizontal) b.bars.resumeAfterClick(b.now, b.area, true);
        const bool wasRunning = b.bars.horizontalRunning();
        EXPECT_EQ(
            b.bars.handleVoiceCommand(true, VoiceCommandEnum::XYMODE, row.phrase, b.now, b.area),
            row.changes);
        EXPECT_EQ(vertical ? b.bars.verticalTime : b.bars.horizontalTime, row.expected);
        EXPECT_EQ(vertical ? b.bars.horizontalTime : b.bars.verticalTime, 3);
        if (!row.changes) {
            EXPECT_EQ(b.bars.horizontalRunning(), wasRunning) << "the running timer goes on";
            continue;
        }
        if (vertical) {
            EXPECT_TRUE(b.bars.verticalRunning());
            EXPECT_FALSE(b.bars.horizontalRunning());
        } else {
            EXPECT_TRUE(b.bars.horizontalRunning()) << "a speed phrase in a click restarts the bar";
            EXPECT_EQ(b.bars.horizontalTagged(), row.tagged);
        }
    }
}

TEST(XYBarsTest, SpeedPhraseRestartsWithoutAnImmediateTickAndReversePhrasesReverse) {
    Bars b;
    b.ticks(5, 3);
    const double y = b.bars.yValue;
    b.bars.handleVoiceCommand(true, VoiceCommandEnum::XYMODE, "Slower", b.now, b.area);
    EXPECT_EQ(b.bars.yValue, y);
    b.run(XYBars::tickInterval(2) - 1ns, 1ms);
    EXPECT_EQ(b.bars.yValue, y);
    b.run(1ns);
    EXPECT_EQ(b.bars.yValue, y - 1) << "the first tick comes one interval of the new level later";

    for (const char* phrase : {"Reverse direction", "Change direction"}) {
        const bool before = b.bars.hRight;
        b.bars.handleVoiceCommand(true, VoiceCommandEnum::XYMODE, phrase, b.now, b.area);
        EXPECT_NE(b.bars.hRight, before) << phrase;
    }
    const bool before = b.bars.hRight;
    b.bars.handleVoiceCommand(false, VoiceCommandEnum::XYMODE, "Reverse direction", b.now, b.area);
    b.bars.handleVoiceCommand(true, VoiceCommandEnum::RADARMODE, "Reverse direction", b.now,
                              b.area);
    EXPECT_EQ(b.bars.hRight, before) << "off, or another mode, changes nothing";
}

}  // namespace
