#include <poll.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "platform/input/X11PointerMotion.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/XvfbServer.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
using Source = platform::X11PointerMotion::Source;

// The pointer's motion as read from a private Xvfb, recorded and as raw motion.
class PointerMotionTest : public ::testing::TestWithParam<Source> {
  protected:
    // What the motion tells within `timeout`, waiting on its socket as its reader does.
    std::optional<QPoint> heard(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::optional<QPoint> last;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{motion.socket(), POLLIN, 0};
            poll(&ready, 1, 20);
            if (const auto at = motion.read()) last = at;
        }
        return last;
    }

    desktop::XvfbServer server;
    std::unique_ptr<::Display, int (*)(::Display*)> asking{
        XOpenDisplay(server.displayName().c_str()), XCloseDisplay};
    platform::X11PointerMotion motion{asking.get(), GetParam()};
    desktop::DesktopClient user;
};

// Each move is told with where it went, in device pixels; a key tells nothing.
TEST_P(PointerMotionTest, TellsWhereThePointerMovedAndNothingElse) {
    ASSERT_TRUE(motion.isConnected());
    EXPECT_EQ(motion.position(), QPoint(640, 400)) << "the server starts it in the middle";
    user.move(100, 200);
    EXPECT_EQ(heard(300ms), QPoint(100, 200));
    user.move(1000, 700);
    EXPECT_EQ(heard(300ms), QPoint(1000, 700));

    user.key("a", true);
    user.key("a", false);
    EXPECT_EQ(heard(300ms), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Sources, PointerMotionTest,
                         ::testing::Values(Source::Recording, Source::RawMotion),
                         [](const auto& info) {
                             return info.param == Source::Recording ? "recorded" : "rawMotion";
                         });

}  // namespace
