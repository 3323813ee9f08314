#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeam.h"
#include "Screens/Radar/RadarBeamState.h"
#include "tests/fakes/FakePlatform.h"

namespace {

constexpr double w = 1440, h = 900;  // the fake main screen
const double diagonal = std::sqrt(w * w + h * h);
constexpr double pi = std::numbers::pi;

double inSeconds(platform::Duration d) {
    return std::chrono::duration<double>(d).count();
}

// The beam about either pivot on the virtual clock. The radar settings give a sweep of 10 s
// from the corner (20 s from the centre), a sight of 20 points and a sight step every 10 ms.
class RadarBeamTest : public fakes::PlatformTest {
  protected:
    RadarBeamTest() {
        resetRadarBeamState();
        auto& record = *sharedCommonFunctions().radarMouseModel;
        record.angularCount = 3;
        record.axialCount = 5;
        record.widthCount = 3;
        record.sightViewCount = 10;
        record.barcolorSelectedIndex = 6;
        radarAxialCount = 5;
    }
    ~RadarBeamTest() override { resetRadarBeamState(); }

    void setUp(bool fromCentre) {
        beam.showFromCenter = fromCentre;
        beam.setUpRadar();
    }
    void sweep(bool fromCentre) {
        setUp(fromCentre);
        beam.startRotation();
    }
    // The radar window's first click: the beam freezes, then the sight runs.
    void freezeClick() {
        beam.handleClick(0);
        radarClickState = 1;
    }
    void advance(double seconds) { fake.scheduler.advanceSeconds(seconds); }
    double sightOffsetDrawn() const { return beam.farEdge() - beam.circleRadius; }
    double periodOf(bool fromCentre) const { return fromCentre ? 20 : 10; }
    double turnOf(bool fromCentre) const { return fromCentre ? 6.2832 : 1.5708; }
    // Runs the sight out until the run ends; the largest offset drawn.
    double runToTheEnd() {
        double farthest = 0;
        while (beam.timer.isActive()) {
            fake.scheduler.advance(std::chrono::milliseconds(10));
            farthest = std::max(farthest, sightOffsetDrawn());
        }
        return farthest;
    }

    RadarBeam beam;
};

TEST_F(RadarBeamTest, SettingsGiveTheSweepPeriodWidthSightAndColour) {
    struct Case {
        bool fromCentre;
        int angularCount;
        int period;
    };
    for (const auto& c :
         {Case{true, 3, 20}, Case{false, 3, 10}, Case{true, 9, 8}, Case{false, 1, 12}}) {
        SCOPED_TRACE(c.fromCentre ? "centre" : "corner");
        sharedCommonFunctions().radarMouseModel->angularCount = c.angularCount;
        setUp(c.fromCentre);
        EXPECT_EQ(radarSweepPeriod, c.period);
    }
    EXPECT_EQ(radarAxialStep, 5);
    EXPECT_EQ(beam.LineThikness, 3);
    EXPECT_EQ(beam.circleRadius, 20);
    EXPECT_EQ(beam.barColor, paletteColor(6));
}

TEST_F(RadarBeamTest, ThePlainBeamIsTheScreensDiagonalAndItsFarEdgeIsThePivot) {
    radarSightOffset = 12;
    setUp(true);
    EXPECT_EQ(radarSightOffset, 0);
    EXPECT_DOUBLE_EQ(beam.finalArcWidth, diagonal);
    ASSERT_GE(beam.path().elementCount(), 2);
    EXPECT_EQ(QPointF(beam.path().elementAt(1)), QPointF(diagonal, 0));
    EXPECT_EQ(beam.farEdge(), 0);
    EXPECT_EQ(beam.pivot(), QPointF(720, 450));
    setUp(false);
    EXPECT_EQ(beam.pivot(), QPointF(0, 0));
}

TEST_F(RadarBeamTest, TheAngleFollowsTheClockAndTheCornerSweepJumpsBackEachTurn) {
    struct Case {
        bool fromCentre;
        double at;
        double angle;
    };
    const Case cases[] = {
        {true, 5, -6.2832 / 4},    {true, 25, -6.2832 / 4},    {true, 19.9, -6.2832 * 0.995},
        {false, 2.5, -1.5708 / 4}, {false, 12.5, -1.5708 / 4}, {false, 9.9, -1.5708 * 0.99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fromCentre ? "centre " : "corner ") << c.at << " s");
        sweep(c.fromCentre);
        advance(c.at);
        EXPECT_NEAR(beam.angle(), c.angle, 1e-9);
        beam.stopRotation();
        EXPECT_EQ(beam.angle(), 0);
    }
}

TEST_F(RadarBeamTest, FreezingKeepsTheAngleTheUserSawAndResumingGoesOnFromIt) {
    for (const bool fromCentre : {true, false}) {
        SCOPED_TRACE(fromCentre ? "centre" : "corner");
        sweep(fromCentre);
        advance(3);
        const double seen = beam.angle();
        freezeClick();
        EXPECT_EQ(beam.angle(), seen);
        advance(0.5);
        EXPECT_EQ(beam.angle(), seen) << "frozen while the sight runs";
        EXPECT_GT(radarSightOffset, 0);

        beam.resumeRotation();
        EXPECT_EQ(beam.angle(), seen);
        EXPECT_EQ(radarSightOffset, 0);
        EXPECT_EQ(radarClickState, 0);
        EXPECT_FALSE(beam.timer.isActive());
        advance(1);
        EXPECT_NEAR(beam.angle(), seen - turnOf(fromCentre) / periodOf(fromCentre), 1e-9);
        beam.stopRotation();
    }
}

// The click comes between two frames: the beam freezes where the last frame showed it, and
// the sweep goes on from there. A new sweep forgets the frames of the one before.
TEST_F(RadarBeamTest, AClickBetweenFramesFreezesTheBeamAtTheAngleLastShown) {
    sweep(false);
    advance(3);
    beam.markShown();
    const double shown = beam.angle();
    advance(0.03);
    ASSERT_NE(beam.angle(), shown);
    freezeClick();
    EXPECT_EQ(beam.angle(), shown);
    EXPECT_NEAR(beam.finalArcWidth,
                RadarBeam::runLength(-std::sin(shown), std::cos(shown), QSizeF(w, h), false), 1e-9);
    beam.resumeRotation();
    advance(1);
    EXPECT_NEAR(beam.angle(), shown - turnOf(false) / periodOf(false), 1e-9);

    beam.stopRotation();
    beam.startRotation();
    advance(0.5);
    const double now = beam.angle();
    freezeClick();
    EXPECT_EQ(beam.angle(), now) << "no frame of this sweep was shown yet";
}

TEST_F(RadarBeamTest, ResumingABeamThatIsNotFrozenChangesNothing) {
    sweep(true);
    advance(2);
    radarSightOffset = 5;
    radarClickState = 1;
    const double before = beam.angle();
    beam.resumeRotation();
    EXPECT_EQ(radarSightOffset, 5);
    EXPECT_EQ(radarClickState, 1);
    EXPECT_EQ(beam.angle(), before);
    advance(1);
    EXPECT_NEAR(beam.angle(), before - 6.2832 / 20, 1e-9);
}

TEST_F(RadarBeamTest, ReversingAtMinusOneFromTheCentreTakesThePeriodOverTheTurn) {
    sweep(true);
    advance(20 / 6.2832);
    const double seen = beam.angle();
    ASSERT_NEAR(seen, -1, 1e-6);

    beam.handleMouseButton(true, 1, 0);
    EXPECT_TRUE(radarSweepReversed);
    const auto pass = *beam.rotation().segment();
    EXPECT_FALSE(pass.repeats);
    EXPECT_EQ(pass.to, 0);
    EXPECT_NEAR(inSeconds(pass.duration), 20 / 6.2832, 1e-6);
    EXPECT_NEAR(beam.angle(), seen, 1e-6) << "the beam turns back from where it is";

    advance(inSeconds(pass.duration) / 2);
    EXPECT_NEAR(beam.angle(), -0.5, 1e-6);
    advance(inSeconds(pass.duration) / 2);
    // The pass ends at 0; the endless backward sweep goes on from a full turn back, the same
    // direction on screen.
    const auto endless = *beam.rotation().segment();
    EXPECT_TRUE(endless.repeats);
    EXPECT_EQ(endless.from, -6.2832);
    EXPECT_EQ(endless.to, 0);
    EXPECT_EQ(inSeconds(endless.duration), 20);
    advance(5);
    EXPECT_NEAR(beam.angle(), -6.2832 * 0.75, 1e-6);
}

TEST_F(RadarBeamTest, ReversingFinishesTheTurnAtTheSweepsSpeedInBothDirectionsAboutBothPivots) {
    struct Case {
        bool fromCentre;
        double at;
        bool twice;  // forward again after backward
    };
    for (const auto& c : {Case{true, 13, false}, Case{true, 4, true}, Case{false, 3, false},
                          Case{false, 6, true}}) {
        SCOPED_TRACE(testing::Message() << (c.fromCentre ? "centre " : "corner ") << c.at << " s"
                                        << (c.twice ? " twice" : ""));
        radarSweepReversed = false;
        sweep(c.fromCentre);
        advance(c.at);
        if (c.twice) {
            beam.handleMouseButton(true, 1, 0);
            advance(0.5);
        }
        const double full = turnOf(c.fromCentre), period = periodOf(c.fromCentre);
        const double seen = beam.angle();
        beam.handleMouseButton(true, 1, 0);
        const auto pass = *beam.rotation().segment();
        // Same place on screen, within single precision and 6.2832 against two pi.
        EXPECT_NEAR(std::remainder(beam.angle() - seen, 2 * pi), 0, 3e-5);
        const double speed = std::abs(pass.to - pass.from) / inSeconds(pass.duration);
        EXPECT_NEAR(speed, full / period, 1e-6);
        EXPECT_EQ(pass.to, c.twice ? -full : 0);
    }
}

TEST_F(RadarBeamTest, AQuickSecondReverseWinsAndTheFirstPassNeverContinues) {
    sweep(true);
    advance(3);
    beam.handleMouseButton(true, 1, 0);
    const double firstPass = inSeconds(beam.rotation().segment()->duration);
    advance(0.2);
    beam.handleMouseButton(true, 1, 0);
    EXPECT_FALSE(radarSweepReversed);
    const double secondPass = inSeconds(beam.rotation().segment()->duration);
    ASSERT_GT(secondPass, firstPass);

    advance(firstPass);
    auto running = *beam.rotation().segment();
    EXPECT_FALSE(running.repeats) << "still the second pass, no backward sweep";
    EXPECT_EQ(running.to, -6.2832);
    const double before = beam.angle();
    advance(0.5);
    EXPECT_LT(beam.angle(), before) << "turning forward";

    advance(secondPass);
    running = *beam.rotation().segment();
    EXPECT_TRUE(running.repeats);
    EXPECT_EQ(running.from, 0);
    EXPECT_EQ(running.to, -6.2832);
}

TEST_F(RadarBeamTest, ReversingStartsASweepWhereNoneRuns) {
    for (const bool fromCentre : {true, false}) {
        SCOPED_TRACE(fromCentre ? "centre" : "corner");
        radarSweepReversed = false;
        setUp(fromCentre);
        beam.handleMouseButton(true, 1, 0);
        const auto pass = *beam.rotation().segment();
        EXPECT_EQ(pass.from, -turnOf(fromCentre));
        EXPECT_EQ(pass.to, 0);
        EXPECT_NEAR(inSeconds(pass.duration), periodOf(fromCentre), 1e-6);
        advance(periodOf(fromCentre));
        EXPECT_TRUE(beam.rotation().segment()->repeats);
        beam.stopRotation();
    }
}

TEST_F(RadarBeamTest, SwitchingTheBeamOffDuringAReversePassLeavesItStill) {
    sweep(true);
    advance(3);
    beam.handleMouseButton(true, 1, 0);
    beam.stopRotation();
    advance(30);
    EXPECT_FALSE(beam.rotation().segment());
    EXPECT_EQ(beam.angle(), 0);
}

TEST_F(RadarBeamTest, ARightClickWhileFrozenKeepsTheBeamFrozenAtTheSameAngle) {
    sweep(true);
    advance(3);
    freezeClick();
    const double seen = beam.angle();

    beam.handleMouseButton(true, 1, radarClickState);
    EXPECT_TRUE(radarSightInward) << "while the sight runs the right button turns it";
    EXPECT_EQ(beam.angle(), seen);

    // As after a click at the sight: the beam stays frozen until the pause ends.
    beam.timer.cancel();
    radarClickState = 0;
    beam.handleMouseButton(true, 1, radarClickState);
    EXPECT_TRUE(radarSweepReversed);
    EXPECT_TRUE(beam.rotation().isPaused());
    EXPECT_NEAR(beam.angle(), seen, 1e-6);
    advance(2);
    EXPECT_NEAR(beam.angle(), seen, 1e-6);

    beam.resumeRotation();
    advance(1);
    EXPECT_NEAR(beam.angle(), seen + 6.2832 / 20, 1e-6) << "then it turns back from there";
}

TEST(RadarBeamRunLengthTest, SteepBeamsRunToTheTopOrBottomAndTheOthersToTheSides) {
    const QSizeF screen(w, h);
    const double deg30 = pi / 6;
    struct Case {
        const char* name;
        double m21, m22;  // minus the sine and the cosine of the frozen angle
        double fromCorner;
    };
    const Case cases[] = {
        {"-30 degrees", std::sin(deg30), std::cos(deg30), w / std::cos(deg30)},
        {"exactly 45 degrees uses the width", 0.7071067811865476, 0.7071067811865476,
         w / 0.7071067811865476},
        {"just past 45 degrees uses the height", 0.70710678118655, 0.7071067811865,
         h / 0.70710678118655},
        {"vertical", 1, 6.1e-17, h},
        {"horizontal", 0, 1, w},
        {"pointing left", 0, -1, w},
        {"pointing up", -1, 0, h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(RadarBeam::runLength(c.m21, c.m22, screen, false), c.fromCorner);
        EXPECT_DOUBLE_EQ(RadarBeam::runLength(c.m21, c.m22, screen, true), c.fromCorner / 2);
    }
}

TEST_F(RadarBeamTest, FreezingSetsTheRunLengthForTheAngleOnScreen) {
    for (const bool fromCentre : {true, false}) {
        SCOPED_TRACE(fromCentre ? "centre" : "corner");
        sweep(fromCentre);
        // 30 degrees below the horizontal.
        advance(periodOf(fromCentre) * (pi / 6) / turnOf(fromCentre));
        freezeClick();
        const double expected = w / std::cos(pi / 6) / (fromCentre ? 2 : 1);
        EXPECT_NEAR(beam.finalArcWidth, expected, 0.01);
        beam.resumeRotation();
        beam.stopRotation();
    }
}

TEST_F(RadarBeamTest, TheSightStepsOnePointATickAtTheAxialSpeed) {
    struct Case {
        int axialCount;
        double interval;
    };
    for (const auto& c : {Case{0, 0.020}, Case{1, 0.018}, Case{5, 0.010}, Case{9, 0.002}}) {
        SCOPED_TRACE(c.axialCount);
        radarAxialCount = c.axialCount;
        setUp(true);
        freezeClick();
        EXPECT_EQ(radarSightOffset, 1) << "the first step comes at once";
        EXPECT_EQ(beam.farEdge(), 1 + 20) << "the far edge is the offset plus the sight";
        fake.scheduler.advance(platform::seconds(c.interval) - std::chrono::microseconds(1));
        EXPECT_EQ(radarSightOffset, 1);
        fake.scheduler.advance(std::chrono::microseconds(1));
        EXPECT_EQ(radarSightOffset, 2);
        beam.resumeRotation();
    }
}

TEST_F(RadarBeamTest, ARunEndsAtTheFirstWholeOffsetPastItsLengthAndTheSweepGoesOn) {
    sweep(true);
    advance(20 * (pi / 6) / 6.2832);
    freezeClick();
    const double length = beam.finalArcWidth;
    ASSERT_NE(length, std::floor(length));
    const double frozen = beam.angle();

    EXPECT_EQ(runToTheEnd(), std::ceil(length));
    EXPECT_EQ(sightOffsetDrawn(), 0) << "the end tick draws the sight at the pivot";
    EXPECT_EQ(radarSightOffset, 0);
    EXPECT_EQ(radarClickState, 0);

    advance(0.099);
    EXPECT_EQ(sightOffsetDrawn(), 0);
    advance(0.002);
    EXPECT_EQ(beam.farEdge(), 0) << "0.1 s after the end: the plain beam";
    EXPECT_DOUBLE_EQ(beam.finalArcWidth, diagonal);
    EXPECT_TRUE(beam.rotation().isPaused());
    advance(0.1);
    EXPECT_FALSE(beam.rotation().isPaused()) << "0.2 s after the end: the sweep resumes";
    EXPECT_NEAR(beam.angle(), frozen - 6.2832 * 0.001 / 20, 1e-12);
}

TEST_F(RadarBeamTest, TurningTheSightInwardBringsItBackAndEndsTheRunAtThePivot) {
    setUp(true);
    freezeClick();
    beam.handleMouseButton(true, 1, radarClickState);
    ASSERT_TRUE(radarSightInward);
    advance(0.010);
    EXPECT_EQ(radarSightOffset, 0);
    EXPECT_TRUE(beam.timer.isActive());
    advance(0.010);
    EXPECT_FALSE(beam.timer.isActive());
    EXPECT_FALSE(radarSightInward);
    EXPECT_EQ(radarClickState, 0);
}

// A click within 0.3 s of a run's end starts a new run that the old run's steps must leave
// alone: before the resume (the beam still frozen) and between the resume and the last stop.
TEST_F(RadarBeamTest, AClickSoonAfterARunEndsStartsARunThatIsNotCutShort) {
    for (const double delay : {0.05, 0.15, 0.25}) {
        SCOPED_TRACE(delay);
        sweep(false);
        advance(1);
        freezeClick();
        runToTheEnd();
        advance(delay);
        freezeClick();
        const double frozen = beam.angle();
        const double firstStep = radarSightOffset;
        advance(0.5);
        EXPECT_TRUE(beam.timer.isActive());
        EXPECT_TRUE(beam.rotation().isPaused());
        EXPECT_EQ(beam.angle(), frozen);
        EXPECT_EQ(radarClickState, 1);
        EXPECT_EQ(radarSightOffset, firstStep + 50);
        EXPECT_EQ(sightOffsetDrawn(), radarSightOffset);
        beam.resumeRotation();
        beam.stopRotation();
    }
}

TEST_F(RadarBeamTest, ThePointerFollowsTheSightOnlyWhenAskedAndInRadarMode) {
    struct Case {
        bool follows;
        bool modeOn;
    };
    for (const auto& c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.follows << c.modeOn);
        fake.eventPoster.warps.clear();
        radarPointerFollowsSight = c.follows;
        radarModeOn = c.modeOn;
        setUp(false);
        freezeClick();
        advance(0.010);
        if (c.follows && c.modeOn) {
            EXPECT_EQ(fake.eventPoster.warps, (std::vector<QPointF>{{11, 0}, {12, 0}}))
                << "at the centre of the sight of 20";
        } else {
            EXPECT_TRUE(fake.eventPoster.warps.empty());
        }
        beam.resumeRotation();
    }
}

TEST_F(RadarBeamTest, TheSightPointLiesAlongTheBeamOnScreen) {
    struct Case {
        const char* name;
        bool fromCentre;
        double at;  // seconds of sweep
        QPointF expected;
    };
    const double r = 100;
    const Case cases[] = {
        {"centre, pointing right", true, 0, {720 + r, 450}},
        {"centre, pointing down", true, 5, {720, 450 + r}},
        {"centre, pointing up", true, 15, {720, 450 - r}},
        {"centre, pointing up-left",
         true,
         12.5,
         {720 - r * std::sqrt(0.5), 450 - r * std::sqrt(0.5)}},
        {"corner, 45 degrees down", false, 5, {r * std::sqrt(0.5), r * std::sqrt(0.5)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sweep(c.fromCentre);
        advance(c.at);
        const QPointF point = beam.sightPoint(r);
        // 6.2832 is a little more than two pi.
        EXPECT_NEAR(point.x(), c.expected.x(), 5e-3);
        EXPECT_NEAR(point.y(), c.expected.y(), 5e-3);
        beam.stopRotation();
    }
}

}  // namespace
