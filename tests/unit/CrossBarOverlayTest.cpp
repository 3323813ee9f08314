#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>

#include "Screens/ColorPalette.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/CrossBarGeometry.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/hands-free/XYBarWindowController.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

struct GeometryCase {
    const char* name;
    QPointF pointer;  // top-left origin
    double barWidth;
    double ringSize;
    CrossBarGeometry expected;
};

// On a 1440 x 900 window.
const GeometryCase geometryCases[] = {
    {"bars on and above, on and right of the pointer; ring 2 right of and above it",
     {100, 200},
     4,
     10,
     {{0, 196, 1440, 4}, {100, 0, 4, 900}, {87, 183, 30, 30}}},
    {"no ring size: an empty ring on the bars' crossing",
     {100, 200},
     4,
     0,
     {{0, 196, 1440, 4}, {100, 0, 4, 900}, {102, 198, 0, 0}}},
    {"top edge: the horizontal bar lies above the window",
     {50, 0},
     6,
     5,
     {{0, -6, 1440, 6}, {50, 0, 6, 900}, {45.5, -10.5, 15, 15}}},
    {"bottom-right corner, ring narrower than the bars",
     {1440, 900},
     10,
     2,
     {{0, 890, 1440, 10}, {1440, 0, 10, 900}, {1442, 892, 6, 6}}},
};

TEST(CrossBarGeometryTest, BarsAndRingSitOnThePointer) {
    for (const auto& c : geometryCases) {
        SCOPED_TRACE(c.name);
        const auto geometry = CrossBarGeometry::at(c.pointer, {1440, 900}, c.barWidth, c.ringSize);
        EXPECT_EQ(geometry.horizontal, c.expected.horizontal);
        EXPECT_EQ(geometry.vertical, c.expected.vertical);
        EXPECT_EQ(geometry.ring, c.expected.ring);
        EXPECT_EQ(geometry.ring.center(), c.pointer + QPointF(c.barWidth, -c.barWidth) / 2);
    }
}

// The cross bars as the standard-mouse manager opens them, over the fake 1440 x 900 screen.
class CrossBarOverlayTest : public fakes::PlatformTest {
  protected:
    CrossBarOverlayTest() {
        standard = platform::currentRecord<StandardMouseModel>(fake.settingsStore);
        standard->xyBarWidth = 4;
        standard->xyRadius = 10;
        standard->xyBarColorSelectedIndex = 6;
        fake.eventPoster.pointer = QPointF(100, 200);
    }
    ~CrossBarOverlayTest() override {
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedStanderdMouse();
    }

    XYBarWindowController* open() {
        sharedStanderdMouse().showXYBarWindow();
        const auto windows = platform::windowsTitled(localizedString("XYBarWindow"));
        if (windows.isEmpty()) return nullptr;
        return windows.front()->findChild<XYBarWindowController*>();
    }
    // Whether the bars or the ring show at a screen point. They are a solid window under the
    // cross-bar window, which shows nothing itself.
    bool drawnAt(const XYBarWindowController& bars, QPointF at) const {
        for (const auto& solid : fake.solidWindows.of(bars.window()))
            if (solid->covers(at)) return true;
        return false;
    }
    // Whether the four diagonal points at `distance` from `centre`, clear of the bars, show.
    bool ringAt(const XYBarWindowController& bars, QPointF centre, double distance) const {
        const double d = distance / std::sqrt(2.0);
        for (const QPointF direction :
             {QPointF(1, 1), QPointF(1, -1), QPointF(-1, 1), QPointF(-1, -1)})
            if (!drawnAt(bars, centre + d * direction)) return false;
        return true;
    }
    std::shared_ptr<StandardMouseModel> standard;
};

TEST_F(CrossBarOverlayTest, WindowCoversTheScreenAtItsLevelAndLetsClicksThrough) {
    auto* bars = open();
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->window()->geometry(), QRect(0, 0, 1440, 900));
    EXPECT_EQ(platform::windowLevel(bars->window()), 1500);
    EXPECT_TRUE(platform::ignoresMouseEvents(bars->window()));
    EXPECT_TRUE(bars->window()->isVisible());
    EXPECT_FALSE(bars->window()->mask().intersects(bars->window()->rect()))
        << "the window itself shows nothing";
}

TEST_F(CrossBarOverlayTest, TheBarsAndTheRingShowInTheChosenColour) {
    auto* bars = open();
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->barColor, paletteColor(6));
    for (const auto& solid : fake.solidWindows.of(bars->window()))
        EXPECT_EQ(solid->color, paletteColor(6));
    EXPECT_TRUE(drawnAt(*bars, {700, 197}));  // horizontal bar
    EXPECT_TRUE(drawnAt(*bars, {101, 600}));  // vertical bar
    EXPECT_FALSE(drawnAt(*bars, {700, 300}));
    // A ring of diameter 30 with a 4-point outline, centred 2 right of and above the pointer.
    const QPointF centre(102, 198);
    EXPECT_TRUE(ringAt(*bars, centre, 13));
    EXPECT_FALSE(ringAt(*bars, centre, 9));
    EXPECT_FALSE(ringAt(*bars, centre, 17));
}

// The bars follow the pointer's motion by themselves, with no monitor of the program's waking
// its main thread; no timer polls the pointer while it stands still.
TEST_F(CrossBarOverlayTest, BarsFollowThePointerAsItMovesAndNothingRunsWhileItIsStill) {
    const auto pending = fake.scheduler.pendingCount();
    auto* bars = open();
    ASSERT_TRUE(bars);
    EXPECT_EQ(fake.scheduler.pendingCount(), pending);
    EXPECT_TRUE(fake.eventMonitors.globalMonitors.empty());
    EXPECT_TRUE(bars->isFollowing());
    fake.eventPoster.pointer = QPointF(600, 500);
    fake.scheduler.advanceSeconds(1);
    EXPECT_TRUE(drawnAt(*bars, {700, 197})) << "no motion, no move";

    fake.solidWindows.pointerMoved();
    EXPECT_FALSE(drawnAt(*bars, {700, 197}));
    EXPECT_TRUE(drawnAt(*bars, {700, 497}));
    EXPECT_TRUE(ringAt(*bars, {602, 498}, 13));
}

// The one shape only moves with the pointer, so it reaches across the whole screen from each of
// its corners, and from the other screens: one right of it and one below it.
TEST_F(CrossBarOverlayTest, WhereverThePointerIsTheBarsCrossTheWholeScreen) {
    fake.display.screens = {{0, 0, 1440, 900}, {1440, 0, 1440, 900}, {0, -900, 1440, 900}};
    auto* bars = open();
    ASSERT_TRUE(bars);
    const auto crossesTheScreen = [&](QPointF pointer, bool horizontal, bool vertical) {
        fake.eventPoster.pointer = pointer;
        fake.solidWindows.pointerMoved();
        for (const double x : {0.5, 1439.5})
            EXPECT_EQ(drawnAt(*bars, {x, pointer.y() - 2}), horizontal) << "horizontal, " << x;
        for (const double y : {0.5, 899.5})
            EXPECT_EQ(drawnAt(*bars, {pointer.x() + 2, y}), vertical) << "vertical, " << y;
    };
    for (const QPointF pointer :
         {QPointF(10, 10), QPointF(1430, 10), QPointF(10, 890), QPointF(1430, 890)}) {
        SCOPED_TRACE(QString("pointer at %1, %2").arg(pointer.x()).arg(pointer.y()).toStdString());
        crossesTheScreen(pointer, true, true);
    }
    SCOPED_TRACE("the pointer on the other screens");
    crossesTheScreen({2870, 300}, true, false);
    crossesTheScreen({700, 1790}, false, true);
}

TEST_F(CrossBarOverlayTest, ASettingsChangeRedrawsAtOnce) {
    auto* bars = open();
    ASSERT_TRUE(bars);
    standard->xyBarWidth = 8;
    standard->xyRadius = 20;
    standard->xyBarColorSelectedIndex = 5;
    fake.notifications.post("xybarNotificationIdentifier");
    EXPECT_EQ(bars->barColor, paletteColor(5));
    for (const auto& solid : fake.solidWindows.of(bars->window()))
        EXPECT_EQ(solid->color, paletteColor(5));
    EXPECT_TRUE(drawnAt(*bars, {700, 193}));
    const QPointF centre(104, 196);  // diameter 60, outline 8
    EXPECT_TRUE(ringAt(*bars, centre, 26));
    EXPECT_FALSE(ringAt(*bars, centre, 18));
    EXPECT_FALSE(ringAt(*bars, centre, 33));
}

TEST_F(CrossBarOverlayTest, HandsFreeRecordRulesWhileHandsFreeRuns) {
    auto handsFree = platform::currentRecord<HandsFreeModel>(fake.settingsStore);
    handsFree->barWidthCount = 2;
    handsFree->xySightViewCount = 4;
    handsFree->xyColorSelectedIndex = 1;
    handsFreeModeOn = true;
    auto* bars = open();
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->LineThikness, 2);
    EXPECT_EQ(bars->circleRadius, 4);
    EXPECT_EQ(bars->barColor, paletteColor(1));
}

TEST_F(CrossBarOverlayTest, WithoutARecordNothingIsDrawn) {
    fake.settingsStore.deleteAll(StandardMouseModel::entityName);
    auto* bars = open();
    ASSERT_TRUE(bars);
    EXPECT_FALSE(bars->barColor.isValid());
    EXPECT_EQ(bars->LineThikness, 0);
    EXPECT_EQ(bars->circleRadius, 5);
    for (const QPointF at : {QPointF(100, 200), QPointF(100, 500), QPointF(700, 200)})
        EXPECT_FALSE(drawnAt(*bars, at));
}

// Each window follows the pointer on its own: closing one stops it, opening another leaves it
// following.
TEST_F(CrossBarOverlayTest, FollowingBelongsToItsWindow) {
    QPointer<XYBarWindowController> first = open();
    ASSERT_TRUE(first);
    sharedStanderdMouse().showXYBarWindow();
    EXPECT_TRUE(first->isFollowing()) << "a second window leaves the first one following";

    first->window()->close();
    ASSERT_TRUE(first) << "deleted later";
    EXPECT_FALSE(first->isFollowing());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    fake.eventPoster.pointer = QPointF(300, 300);
    fake.solidWindows.pointerMoved();  // reaches no deleted window
}

}  // namespace
