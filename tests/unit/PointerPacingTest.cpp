#include <gtest/gtest.h>

#include "platform/input/PointerPacing.h"

namespace {

using namespace std::chrono_literals;
using platform::PointerPacing;

// A virtual clock: the pacing is asked at these times only.
const PointerPacing::Clock::time_point start = PointerPacing::Clock::time_point() + 1h;

TEST(PointerPacingTest, AMoveShowsAtOnceAndABurstWithinTheIntervalShowsOnlyItsNewestAtTheTurn) {
    PointerPacing pacing(10ms);
    EXPECT_FALSE(pacing.untilDue(start)) << "nothing waits before the pointer is known";
    pacing.moved({100, 100});
    EXPECT_EQ(pacing.due(start), QPoint(100, 100));

    // A thousand reports a second: four within the next interval.
    for (int i = 1; i <= 4; ++i) {
        pacing.moved({100 + i, 100});
        EXPECT_FALSE(pacing.due(start + i * 2ms)) << "report " << i;
    }
    EXPECT_EQ(pacing.untilDue(start + 8ms), 2ms);
    EXPECT_EQ(pacing.due(start + 10ms), QPoint(104, 100)) << "the newest waits, none is lost";
    EXPECT_FALSE(pacing.untilDue(start + 10ms));

    // Slower than the interval, every move shows when it comes.
    pacing.moved({200, 150});
    EXPECT_EQ(pacing.due(start + 26ms), QPoint(200, 150));
}

TEST(PointerPacingTest, APositionShownAlreadyWaitsForNothingUntilItIsToShowAgain) {
    PointerPacing pacing(10ms);
    pacing.moved({5, 5});
    ASSERT_TRUE(pacing.due(start));
    pacing.moved({5, 5});
    EXPECT_FALSE(pacing.untilDue(start + 20ms));
    EXPECT_FALSE(pacing.due(start + 20ms));

    // A new shape shows at once, within the interval and where it showed before.
    pacing.moved({6, 5});
    pacing.showAgain();
    EXPECT_EQ(pacing.due(start + 21ms), QPoint(6, 5));
}

}  // namespace
