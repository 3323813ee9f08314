#include <QRegion>

#include <gtest/gtest.h>

#include "Screens/ClickFeedbackWindow.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using ClickFeedbackWindowTest = fakes::PlatformTest;

// Without a compositor only the ring is part of the window; with no ring showing, no point of
// it shows either.
TEST_F(ClickFeedbackWindowTest, OnlyTheRingShowsAndNothingWhileThereIsNone) {
    ClickFeedbackWindow window;
    window.placeRing(QRect(100, 100, 30, 30));
    CursorView& ring = *window.cursorView();
    ring.setScale(1);
    ring.setAlpha(1);
    const QRegion shown = window.mask();
    EXPECT_TRUE(shown.intersects(window.rect()));
    EXPECT_FALSE(shown.contains(window.rect().center())) << "the ring's middle is clear";

    ring.setAlpha(0);
    EXPECT_FALSE(window.mask().intersects(window.rect()));
}

}  // namespace
