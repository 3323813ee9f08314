#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/scanning-bars/XYBarsView.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "platform/Platform.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/windows/X11ClickCatchers.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/EventCounter.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace std::chrono_literals;

// The XY mode with the real backends on a private Xvfb with no compositor, with or without a
// window manager, over a peer spanning root (300, 200) to (700, 500); both bars at level 6.
class XYModeDesktopTest : public ::testing::TestWithParam<bool> {
  protected:
    XYModeDesktopTest() {
        if (GetParam()) windowManager.emplace(std::vector<std::string>{"openbox"});
        services.install({.eventMonitors = &monitors, .clickCatchers = &catchers});
        resetModeState();
        record().vertical = 6;
        record().horizontal = 6;
        record().barWidth = 10;
        record().pause = 0.5;
    }
    ~XYModeDesktopTest() override {
        sharedCommonFunctions().stopXYMode();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedCommonFunctions();
    }

    static MouseModelXY& record() { return *sharedCommonFunctions().xyMouseMovementModel; }
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }
    void run(std::chrono::milliseconds time) {
        runUntil([] { return false; }, time);
    }

    // The right button of the user's, over the peer.
    void rightClick() {
        XTestFakeMotionEvent(user.connection(), 0, 500, 450, CurrentTime);
        XTestFakeButtonEvent(user.connection(), 3, True, CurrentTime);
        XTestFakeButtonEvent(user.connection(), 3, False, CurrentTime);
        XSync(user.connection(), False);
    }

    XYMouseVC& open() {
        if (windowManager)
            EXPECT_TRUE(runUntil(
                [&] { return user.hasProperty(user.root(), "_NET_SUPPORTING_WM_CHECK"); }, 5s));
        EXPECT_TRUE(peer.focus());
        sharedCommonFunctions().openXYModeWindow();
        EXPECT_TRUE(xyModeWindowController);
        EXPECT_TRUE(runUntil(
            [&] {
                auto* handle = xyModeWindowController->window()->windowHandle();
                return handle && handle->isExposed();
            },
            2s));
        return *xyModeWindowController;
    }

    desktop::XvfbServer server;
    std::optional<desktop::ChildProcess> windowManager;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    desktop::RealServices services;
    platform::X11EventMonitors monitors{server.displayName().c_str()};
    platform::X11ClickCatchers catchers;
    desktop::PeerWindow peer{300, 200, 400, 300};
    desktop::DesktopClient user;
};

// The user's two clicks, both over the peer, end on the mode's window: the first where it
// paints nothing, the second on the vertical bar. Only the crossing click reaches the peer.
TEST_P(XYModeDesktopTest, TwoClicksLandOnePressOnThePeerAtTheCrossing) {
    XYMouseVC& mode = open();
    const double height = mode.window()->height();
    ASSERT_TRUE(runUntil([&] { return height - mode.bars().yValue >= 300; }, 5s));
    user.click(600, 450);
    ASSERT_TRUE(runUntil([&] { return mode.bars().xCounter == 1; }, 1s));
    ASSERT_TRUE(runUntil([&] { return mode.bars().xValue >= 400; }, 5s));
    user.click(int(mode.bars().xValue) + 5, 420);
    ASSERT_TRUE(runUntil([&] { return mode.bars().xCounter == 2; }, 1s));
    // The middle of the bars of 10 where they cross.
    const desktop::RootPoint crossing{int(mode.bars().crossing().x()),
                                      int(height - mode.bars().crossing().y())};

    ASSERT_TRUE(runUntil([&] { return peer.buttons().size() >= 2; }, 2s));
    run(200ms);
    ASSERT_EQ(peer.buttons().size(), 2u) << "neither of the user's clicks reached the peer";
    EXPECT_TRUE(peer.buttons()[0].press);
    EXPECT_EQ(peer.buttons()[0].button, 1u);
    EXPECT_EQ((desktop::RootPoint{peer.buttons()[0].rootX, peer.buttons()[0].rootY}), crossing);
    EXPECT_FALSE(peer.buttons()[1].press);
    EXPECT_EQ(peer.pointer(), crossing) << "the pointer is held on the crossing";
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(peer.connection(), &focused, &revert);
    EXPECT_EQ(focused, peer.window()) << "the mode took no keyboard focus";

    ASSERT_TRUE(runUntil([&] { return mode.bars().xCounter == 0; }, 2s));
    rightClick();
    ASSERT_TRUE(runUntil([&] { return mode.bars().hRight; }, 1s)) << "the right button reverses";
    user.click(600, 450);
    run(200ms);
    EXPECT_EQ(peer.buttons().size(), 2u) << "after the pause the window takes clicks again";
    EXPECT_EQ(mode.bars().xCounter, 1);
}

// With a compositor too, the bars are a solid window cut to them: the screen shows them, and
// nothing is painted as they move.
TEST_P(XYModeDesktopTest, WithACompositorTheBarsAreASolidWindowAndNothingIsPainted) {
    peer.claimCompositing();
    XYMouseVC& mode = open();
    const fakes::EventCounter paints(mode.window()->findChild<XYBarsView*>(), QEvent::Paint);
    const double height = mode.window()->height();
    ASSERT_TRUE(runUntil([&] { return height - mode.bars().yValue >= 100; }, 5s));
    EXPECT_EQ(paints.count, 0);
    user.click(600, 450);
    ASSERT_TRUE(runUntil([&] { return mode.bars().xCounter == 1; }, 1s));
    // The horizontal bar stands still now, 10 high.
    const int barMiddle = int(height - mode.bars().yValue) - 5;
    const auto colour = paletteColor(record().barcolorSelectedIndex).rgb() & 0xffffff;
    EXPECT_TRUE(runUntil([&] { return user.screenPixel(850, barMiddle) == colour; }, 1s));
    EXPECT_NE(user.screenPixel(850, barMiddle + 20), colour);
}

// Without a window manager any window mapped later lands on top; under one, popups and menus
// (override-redirect) do. The mode's window and its bars go back above them, and the user's click
// is the mode's.
TEST_P(XYModeDesktopTest, AWindowMappedAfterTheModeStartedTakesNoneOfTheUsersClicks) {
    using Kind = desktop::PeerWindow::Kind;
    for (const auto kind : {Kind::Managed, Kind::OverrideRedirect}) {
        SCOPED_TRACE(kind == Kind::Managed ? "managed" : "override-redirect");
        XYMouseVC& mode = open();
        const double height = mode.window()->height();
        ASSERT_TRUE(runUntil([&] { return height - mode.bars().yValue >= 100; }, 5s));
        desktop::PeerWindow later{200, 150, 700, 450, kind};
        run(300ms);
        user.click(600, 450);
        ASSERT_TRUE(runUntil([&] { return mode.bars().xCounter == 1; }, 1s))
            << "the click did not reach the mode";
        later.pump();
        EXPECT_TRUE(later.buttons().empty()) << "the window mapped later took the click";
        // The horizontal bar stands still now, 10 high; the vertical one sweeps from the left.
        const int barMiddle = int(height - mode.bars().yValue) - 5;
        const auto colour = paletteColor(record().barcolorSelectedIndex).rgb() & 0xffffff;
        EXPECT_TRUE(runUntil([&] { return user.screenPixel(850, barMiddle) == colour; }, 1s))
            << "the bar does not show over the window mapped later";
        EXPECT_NE(user.screenPixel(850, barMiddle + 20), colour);
        sharedCommonFunctions().stopXYMode();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run(200ms);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, XYModeDesktopTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

}  // namespace
