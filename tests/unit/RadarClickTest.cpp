#include <gtest/gtest.h>

#include <vector>

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeam.h"
#include "Screens/Radar/RadarBeamState.h"
#include "tests/fakes/FakePlatform.h"

namespace {

// The beam's click at the sight, its pointer hold and its monitors, without a window: the
// hooks record what the window would be asked. Pause 1 s, a sweep of 10 s from the corner.
class RadarClickTest : public fakes::PlatformTest {
  protected:
    RadarClickTest() {
        resetRadarBeamState();
        auto& record = *sharedCommonFunctions().radarMouseModel;
        record.angularCount = 3;
        record.axialCount = 5;
        record.pauseClickCount = 1;
        record.sightViewCount = 10;
        record.widthCount = 3;
        radarAxialCount = 5;
        radarModeOn = true;
        beam.showFromCenter = false;
        beam.ignoreMouseEvents = [this](bool ignores) { ignoring.push_back(ignores); };
        beam.showClickFeedback = [this](QPointF at) { rings.push_back(at); };
        beam.setUpRadar();
        beam.startRotation();
    }
    ~RadarClickTest() override { resetRadarBeamState(); }

    void advance(double seconds) { fake.scheduler.advanceSeconds(seconds); }
    // The two clicks of the radar window, 0.3 s apart.
    void clickTwice() {
        advance(2);
        beam.handleClick(0);
        radarClickState = 1;
        advance(0.3);
        beam.handleClick(1);
        radarClickState = 0;
    }
    void mouseDown(bool global, platform::EventType type = platform::EventType::LeftMouseDown) {
        platform::InputEvent event;
        event.type = type;
        event.location = {700, 500};
        event.clickCount = 1;
        global ? fake.eventMonitors.emitGlobal(event) : fake.eventMonitors.emitLocal(event);
    }

    RadarBeam beam;
    std::vector<bool> ignoring;
    std::vector<QPointF> rings;
};

TEST_F(RadarClickTest, EachSetUpReplacesTheMonitorsInsteadOfAddingToThem) {
    beam.setUpRadar();
    beam.setUpRadar();
    EXPECT_EQ(fake.eventMonitors.globalMonitors.size(), 1u);
    EXPECT_EQ(fake.eventMonitors.globalMonitors[0]->mask,
              platform::EventMasks::leftMouseDown | platform::EventMasks::rightMouseDown);
    EXPECT_EQ(fake.eventMonitors.localMonitors.size(), 1u);
    EXPECT_EQ(fake.eventMonitors.localMonitors[0]->mask, platform::EventMasks::leftMouseDown);
    mouseDown(true);
    EXPECT_EQ(rings.size(), 1u) << "one ring, from one monitor";
}

TEST_F(RadarClickTest, TheClickIsPostedWhileTheWindowLetsClicksThroughAndTheHoldEndsThePause) {
    clickTwice();
    const QPointF sight = radarSightPoint;
    EXPECT_TRUE(radarClicking);
    EXPECT_TRUE(radarClickPending);
    EXPECT_EQ(radarSightOffset, 0);
    EXPECT_FALSE(beam.timer.isActive()) << "the sight stops where it was clicked";
    EXPECT_NE(beam.farEdge(), 0) << "and stays drawn there";

    advance(0.1);
    EXPECT_EQ(ignoring, (std::vector<bool>{true, false})) << "clicks pass only as it is posted";
    EXPECT_EQ(rings, std::vector<QPointF>{sight});
    EXPECT_EQ(fake.eventPoster.mouseEvents.size(), 2u);
    EXPECT_EQ(beam.mouseClickStay, sight);

    advance(0.99);
    EXPECT_TRUE(radarClickPending);
    advance(0.02);
    EXPECT_FALSE(radarClickPending);
    EXPECT_FALSE(radarClicking);
    EXPECT_EQ(ignoring, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(beam.rotation().isPaused());
    EXPECT_EQ(beam.mouseClickStay, sight) << "the point is kept";
}

// Any mouse-down the global monitor sees while the click is pending holds the pointer for the
// whole pause again; the local monitor does the same while the click is under way.
TEST_F(RadarClickTest, MouseDownsDuringTheHoldRestartIt) {
    for (const bool global : {true, false}) {
        SCOPED_TRACE(global ? "global" : "local");
        clickTwice();
        advance(0.6);
        mouseDown(global);
        advance(0.99);
        EXPECT_TRUE(radarClickPending);
        advance(0.02);
        EXPECT_FALSE(radarClickPending);
        advance(1);
    }
}

TEST_F(RadarClickTest, WithoutAPendingClickOrRadarModeAMouseDownOnlyShowsTheRing) {
    mouseDown(true, platform::EventType::RightMouseDown);
    EXPECT_EQ(rings, std::vector<QPointF>{QPointF(700, 500)});
    EXPECT_FALSE(beam.eventClickTimer.isActive());

    clickTwice();
    advance(0.2);
    radarModeOn = false;
    fake.eventPoster.warps.clear();
    mouseDown(true);
    advance(0.5);
    EXPECT_TRUE(fake.eventPoster.warps.empty()) << "the pointer is no longer held";
    advance(0.41);
    EXPECT_FALSE(radarClickPending) << "the first hold ends the pause as it was";
    EXPECT_FALSE(beam.rotation().isPaused());
}

// A mouse-down in another application between the request and the click must not start the
// hold before the click is made.
TEST_F(RadarClickTest, AMouseDownBeforeTheClickIsMadeStartsNoHold) {
    for (const double pause : {0.0, 0.05}) {
        SCOPED_TRACE(pause);
        sharedCommonFunctions().radarMouseModel->pauseClickCount = pause;
        clickTwice();
        mouseDown(true);
        advance(0.06);
        EXPECT_TRUE(radarClickPending);
        EXPECT_TRUE(beam.rotation().isPaused());
        EXPECT_TRUE(fake.eventPoster.mouseEvents.empty());
        advance(0.04 + pause);
        EXPECT_EQ(fake.eventPoster.mouseEvents.size(), 2u);
        EXPECT_FALSE(radarClickPending) << "the pause ends after the click";
        EXPECT_FALSE(beam.rotation().isPaused());
        fake.eventPoster.mouseEvents.clear();
    }
}

TEST_F(RadarClickTest, ADoubleClickSetsTheBeamUpAgainWithTheSettingsOfThatMoment) {
    clickTwice();
    advance(2);
    const QPointF sight = radarSightPoint;
    fake.eventPoster.mouseEvents.clear();
    sharedCommonFunctions().radarMouseModel->widthCount = 7;

    beam.handleMouseButton(false, 2, 1);
    EXPECT_TRUE(radarDoubleClicking);
    EXPECT_TRUE(radarClicking);
    EXPECT_FALSE(radarClickPending) << "no hold follows a double click";
    advance(1);
    ASSERT_EQ(fake.eventPoster.mouseEvents.size(), 4u);
    for (const auto& event : fake.eventPoster.mouseEvents) EXPECT_EQ(event.point, sight);
    EXPECT_EQ(fake.eventPoster.mouseEvents[2].clickState, 2);
    EXPECT_EQ(beam.LineThikness, 7);
    EXPECT_FALSE(radarClicking);
    EXPECT_FALSE(radarDoubleClicking);
    ASSERT_GE(ignoring.size(), 2u);
    EXPECT_EQ(ignoring[ignoring.size() - 2], true);
    EXPECT_EQ(ignoring.back(), false) << "clicks pass only as it is posted";
}

TEST_F(RadarClickTest, TheCloseNotificationCancelsWhatIsToComeAndClearsTheClickState) {
    clickTwice();
    advance(0.05);
    fake.notifications.post("radarCloseNotificationIdentifier");
    EXPECT_FALSE(radarClickPending);
    EXPECT_FALSE(radarClicking);
    EXPECT_FALSE(beam.eventHandlerNew);
    EXPECT_TRUE(fake.eventMonitors.localMonitors.empty());
    advance(3);
    EXPECT_TRUE(fake.eventPoster.mouseEvents.empty());
    EXPECT_TRUE(fake.eventPoster.warps.empty());
}

}  // namespace
