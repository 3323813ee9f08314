#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Screens/ColorPalette.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/voice/VoiceDictaion.h"
#include "platform/Platform.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/keyboard/XkbInputSources.h"
#include "platform/windows/WindowLevel.h"
#include "platform/x11/OwnXWindows.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/EventCounter.h"

namespace {

using namespace std::chrono_literals;
using desktop::RootPoint;

constexpr unsigned long white = 0xffffff;  // the peers' background

// The cross bars with the real backends on a private Xvfb of 1280 x 800 with no compositor, over
// a peer that covers the screen; 4 points wide in red with a ring of diameter 30, with or
// without a window manager.
class CrossBarsDesktopTest : public ::testing::TestWithParam<bool> {
  protected:
    CrossBarsDesktopTest() {
        if (GetParam()) windowManager.emplace(std::vector<std::string>{"openbox"});
        services.install({.eventMonitors = &monitors, .inputSources = &inputSources});
        resetModeState();
        auto standard = platform::currentRecord<StandardMouseModel>(services.store);
        standard->xyBarWidth = 4;
        standard->xyRadius = 10;
        standard->xyBarColorSelectedIndex = 5;
    }
    ~CrossBarsDesktopTest() override {
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedStanderdMouse();
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }
    void run(std::chrono::milliseconds time) {
        runUntil([] { return false; }, time);
    }

    // Opened with the pointer at `pointer`, once the window is on screen.
    bool open(RootPoint pointer) {
        if (windowManager &&
            !runUntil([&] { return desktop::windowManagerReady(user.connection()); }, 5s))
            return false;
        user.move(pointer.x, pointer.y);
        sharedStanderdMouse().showXYBarWindow();
        const auto windows = platform::windowsTitled(localizedString("XYBarWindow"));
        if (windows.size() != 1) return false;
        return runUntil(
            [&] {
                auto* handle = windows.front()->windowHandle();
                return handle && handle->isExposed();
            },
            2s);
    }

    // Whether the screen shows the bars crossing and the ring around a pointer at `p`: the
    // horizontal bar on and above its row, the vertical bar on and right of its column, and the
    // ring's outline, 4 wide, 15 from the middle of the crossing.
    bool barsAt(RootPoint p) const {
        const auto shows = [&](double x, double y) {
            return user.screenPixel(int(std::lround(x)), int(std::lround(y))) == red;
        };
        const double ringX = p.x + 2, ringY = p.y - 2, d = 1 / std::sqrt(2.0);
        return shows(p.x + 60, p.y - 2) && shows(p.x + 2, p.y + 60) && !shows(p.x + 60, p.y + 3) &&
               !shows(p.x + 7, p.y + 60) && shows(ringX + 13 * d, ringY + 13 * d) &&
               shows(ringX - 13 * d, ringY - 13 * d) && !shows(ringX + 8 * d, ringY + 8 * d);
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    std::optional<desktop::ChildProcess> windowManager;
    desktop::RealServices services;
    platform::X11EventMonitors monitors{server.displayName().c_str()};
    // The voice commands' keyboard layouts.
    platform::XkbInputSources inputSources{services.notifications};
    // Managed, so that a window manager stacks the later windows above it.
    desktop::PeerWindow peer{0, 0, 1280, 800, desktop::PeerWindow::Kind::Managed};
    desktop::DesktopClient user;
    const unsigned long red = paletteColor(5).rgb() & 0xffffff;
};

// The bars are drawn crossing where the pointer is and follow its motion; where they were, the
// peer shows again.
TEST_P(CrossBarsDesktopTest, TheBarsAreDrawnWhereThePointerIsAndFollowIt) {
    const RootPoint first{300, 200}, second{1000, 650};
    ASSERT_TRUE(open(first));
    EXPECT_TRUE(runUntil([&] { return barsAt(first); }, 2s)) << "not drawn at the pointer";
    EXPECT_EQ(user.screenPixel(600, 300), white) << "the window shows nothing but the bars";

    user.move(second.x, second.y);
    EXPECT_TRUE(runUntil([&] { return barsAt(second); }, 2s)) << "they did not follow";
    EXPECT_EQ(user.screenPixel(first.x + 60, first.y - 2), white);
    EXPECT_EQ(user.screenPixel(first.x + 2, first.y + 60), white);
}

// With a compositor too, the bars follow the pointer with nothing painted: the main thread does
// nothing as it moves.
TEST_P(CrossBarsDesktopTest, WithACompositorTheyFollowAndTheWindowPaintsNothing) {
    peer.claimCompositing();
    ASSERT_TRUE(open({300, 200}));
    ASSERT_TRUE(runUntil([&] { return barsAt({300, 200}); }, 2s));
    const auto windows = platform::windowsTitled(localizedString("XYBarWindow"));
    const fakes::EventCounter paints(windows.front(), QEvent::Paint);
    for (const RootPoint to : {RootPoint{1000, 650}, RootPoint{500, 400}}) {
        user.move(to.x, to.y);
        EXPECT_TRUE(runUntil([&] { return barsAt(to); }, 2s)) << to.x << "," << to.y;
    }
    EXPECT_EQ(paints.count, 0);
}

// A popup and a normal window mapped once the bars are up stay under them, and a click, which
// lands on the bars' crossing at the pointer, reaches the window below. The popup comes first:
// a window manager raises the peer below when a normal window goes, and would cover a popup.
TEST_P(CrossBarsDesktopTest, AWindowMappedLaterStaysUnderTheBarsAndGetsTheClickOnThem) {
    using Kind = desktop::PeerWindow::Kind;
    ASSERT_TRUE(open({300, 200}));
    for (const auto kind : {Kind::OverrideRedirect, Kind::Managed}) {
        SCOPED_TRACE(kind == Kind::Managed ? "managed" : "override-redirect");
        desktop::PeerWindow later{700, 350, 500, 400, kind};
        run(300ms);
        const RootPoint inside{1000, 600};
        user.move(inside.x, inside.y);
        EXPECT_TRUE(runUntil([&] { return barsAt(inside); }, 2s)) << "the bars went under it";
        user.click(inside.x, inside.y);
        ASSERT_TRUE(later.waitFor([&] { return !later.buttons().empty(); }, 2s))
            << "the click on the bars did not reach the window below";
        EXPECT_EQ((RootPoint{later.buttons()[0].rootX, later.buttons()[0].rootY}), inside);
        user.move(300, 200);
        run(100ms);
    }
}

// A head tracker that warps the pointer, as xdotool does, and the spoken "Go to": each jump
// shows in the bars' shape, read back from the server, with no other move of the pointer and no
// click of the program's. How soon it shows is measured by scripts/bench-modes.
TEST_P(CrossBarsDesktopTest, TheShapeFollowsEveryWarp) {
    const RootPoint start{300, 200};
    ASSERT_TRUE(open(start));
    // The bars' solid window: the program's own, whose shape reaches past the screen.
    desktop::XValue bars = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            for (const auto child : user.children(user.root())) {
                const auto state = user.state(child);
                const auto bounds =
                    desktop::boundsOf(user.shape(child, desktop::DesktopClient::Shape::Bounding));
                if (state && state->viewable && platform::own_x_windows::contains(child) &&
                    bounds.width > 1280)
                    bars = child;
            }
            return bars != 0;
        },
        2s));
    const auto shownAt = [&] {
        return desktop::boundsOf(user.shape(bars, desktop::DesktopClient::Shape::Bounding));
    };
    ASSERT_TRUE(runUntil([&] { return barsAt(start); }, 2s));
    const auto first = shownAt();
    // The shape is set from the follower's own thread: nothing here runs the program's events.
    const auto follows = [&](RootPoint p) {
        const desktop::Frame moved{first.x + p.x - start.x, first.y + p.y - start.y, first.width,
                                   first.height};
        return desktop::eventually([&] { return shownAt() == moved; }, 1s);
    };

    desktop::DesktopClient tracker;
    for (const RootPoint to :
         {RootPoint{1000, 650}, RootPoint{1001, 650}, RootPoint{40, 760}, RootPoint{640, 30}}) {
        SCOPED_TRACE(std::to_string(to.x) + "," + std::to_string(to.y));
        tracker.warp(to.x, to.y);
        EXPECT_TRUE(follows(to));
    }

    sharedVoiceDictaion().handleCommand("Go to E 5");
    const RootPoint cell{int(4.5 * 128), int(4.5 * 80)};
    EXPECT_TRUE(follows(cell)) << "Go to";
    EXPECT_TRUE(runUntil([&] { return barsAt(cell); }, 2s));
}

INSTANTIATE_TEST_SUITE_P(WindowManager, CrossBarsDesktopTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

}  // namespace
