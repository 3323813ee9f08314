#include <poll.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/X11PointerMotion.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/XvfbServer.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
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
            const auto sockets = motion.sockets();
            pollfd ready[] = {{sockets[0], POLLIN, 0}, {sockets[1], POLLIN, 0}};
            poll(ready, 2, 20);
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

// A warp makes no raw motion, yet each is told, one that nothing waits on too, as a head tracker
// makes it: over a window that takes the pointer's motion and over the root alike, and also
// XInput 2's warp. Another client that hears the root's core motion still does.
TEST_F(PointerMotionTest, TellsEveryWarpOfAnotherClient) {
    ASSERT_TRUE(motion.isConnected());
    desktop::PeerWindow peer{0, 0, 800, 600};
    const Connection tracker = connect();
    const auto warp = [&](QPoint to) {
        XWarpPointer(tracker.get(), None, DefaultRootWindow(tracker.get()), 0, 0, 0, 0, to.x(),
                     to.y());
        XFlush(tracker.get());
    };
    for (const QPoint to : {QPoint(300, 200), QPoint(301, 200), QPoint(1000, 700),
                            QPoint(1001, 700), QPoint(20, 20)}) {
        SCOPED_TRACE(std::to_string(to.x()) + "," + std::to_string(to.y()));
        warp(to);
        EXPECT_EQ(heard(100ms), to);
    }

    const Connection rootWatcher = connect();
    XSelectInput(rootWatcher.get(), DefaultRootWindow(rootWatcher.get()), PointerMotionMask);
    XSync(rootWatcher.get(), False);
    warp({900, 650});
    EXPECT_EQ(heard(100ms), QPoint(900, 650));
    XEvent rootMotion;
    EXPECT_TRUE(XCheckTypedEvent(rootWatcher.get(), MotionNotify, &rootMotion))
        << "the root's core motion is still another client's too";

    int pointer = 0;
    XIGetClientPointer(tracker.get(), None, &pointer);
    XIWarpPointer(tracker.get(), pointer, None, DefaultRootWindow(tracker.get()), 0, 0, 0, 0, 640.0,
                  480.0);
    XFlush(tracker.get());
    EXPECT_EQ(heard(100ms), QPoint(640, 480)) << "XInput 2's warp";
}

}  // namespace
