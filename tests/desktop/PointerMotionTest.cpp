#include <poll.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "platform/input/X11PointerMotion.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/XvfbServer.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace std::chrono_literals;
using Connection = std::unique_ptr<::Display, int (*)(::Display*)>;

// The pointer's motion as read from a private Xvfb.
class PointerMotionTest : public ::testing::Test {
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
    Connection connect() { return {XOpenDisplay(server.displayName().c_str()), XCloseDisplay}; }

    desktop::XvfbServer server;
    Connection asking = connect();
    platform::X11PointerMotion motion{asking.get()};
    desktop::DesktopClient user;
};

// Each move is told with where it went, in device pixels, also one that nothing waits on, as a
// device makes it, and one during a drag; a key tells nothing.
TEST_F(PointerMotionTest, TellsWhereThePointerMovedAndNothingElse) {
    ASSERT_TRUE(motion.isConnected());
    EXPECT_EQ(motion.position(), QPoint(640, 400)) << "the server starts it in the middle";
    user.move(100, 200);
    EXPECT_EQ(heard(300ms), QPoint(100, 200));
    user.move(1000, 700);
    EXPECT_EQ(heard(300ms), QPoint(1000, 700));
    const Connection device = connect();
    for (const QPoint to : {QPoint(500, 300), QPoint(501, 300)}) {
        XTestFakeMotionEvent(device.get(), 0, to.x(), to.y(), CurrentTime);
        XFlush(device.get());
        EXPECT_EQ(heard(300ms), to);
    }
    // A drag: the button held over a window that takes presses grabs the pointer for it.
    desktop::PeerWindow peer{400, 200, 300, 300};
    XTestFakeButtonEvent(device.get(), Button1, True, CurrentTime);
    for (const QPoint to : {QPoint(520, 310), QPoint(540, 320)}) {
        XTestFakeMotionEvent(device.get(), 0, to.x(), to.y(), CurrentTime);
        XFlush(device.get());
        EXPECT_EQ(heard(300ms), to) << "during a drag";
    }
    XTestFakeButtonEvent(device.get(), Button1, False, CurrentTime);
    XFlush(device.get());
    ASSERT_TRUE(peer.waitFor([&] { return peer.buttons().size() == 2; }))
        << "the press did not reach the window, so nothing was grabbed";

    user.key("a", true);
    user.key("a", false);
    EXPECT_EQ(heard(300ms), std::nullopt);
}

}  // namespace
