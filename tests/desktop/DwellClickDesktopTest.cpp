#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "Screens/CommonFunctions.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/hands-free/blackWC.h"
#include "platform/Platform.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/windows/WindowLevel.h"
#include "platform/windows/X11ClickCatchers.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/XvfbServer.h"

#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Qt on a private Xvfb with the real timers and XTest; the peer's window spans root
// (300, 200) to (700, 500).
class DwellClickDesktopTest : public ::testing::Test {
  protected:
    DwellClickDesktopTest() {
        services.install({.eventMonitors = &programMonitors, .clickCatchers = &catchers});
        resetModeState();
        auto& options = *sharedCommonFunctions().clickOptionModel;
        options.dwellClick = 1.0;  // the shortest the settings allow
        options.positionPixel = 10;
        options.allowRepeatClick = 0;
    }
    ~DwellClickDesktopTest() override {
        close();
        discardSharedCommonFunctions();
    }

    // Runs Qt's events and reads the peer's until `done` holds or `timeout` passes.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }
    void run(std::chrono::milliseconds time) {
        runUntil([] { return false; }, time);
    }

    // Opens the overlay and its bar with the pointer resting outside the peer.
    AutoClickVC& open(int allowMouseClick) {
        sharedCommonFunctions().clickOptionModel->allowMouseClick = allowMouseClick;
        services.poster.warpPointer(outside);
        overlay = mainStoryboard().instantiate<blackWC>("blackWC");
        EXPECT_TRUE(overlay);
        overlay->showWindow();
        const auto exposed = [](QWidget* w) {
            return w->windowHandle() && w->windowHandle()->isExposed();
        };
        EXPECT_TRUE(runUntil(
            [&] { return exposed(overlay->window()) && exposed(overlay->autoClickWC->window()); },
            2s));
        return *overlay->autoClickWC->contentViewController();
    }

    void close() {
        AutoClickWC::closeAutoClickWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run(100ms);
        peer.clear();
    }

    // A real click of the user's, from another client.
    void clickAt(QPointF point) { user.click(int(point.x()), int(point.y())); }
    std::size_t presses() const {
        return std::count_if(peer.buttons().begin(), peer.buttons().end(),
                             [](const auto& b) { return b.press; });
    }

    static constexpr QPointF outside{1000, 100};
    static constexpr QPointF inside{500, 350};

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    desktop::RealServices services;
    platform::X11EventMonitors programMonitors{server.displayName().c_str()};
    platform::X11ClickCatchers catchers;
    // A window manager frames it and holds the presses on it for a moment, as on a GTK window.
    desktop::PeerWindow peer{300, 200, 400, 300, desktop::PeerWindow::Kind::Managed};
    desktop::DesktopClient user;
    QPointer<blackWC> overlay;
};

struct TypeCase {
    const char* name;
    QPointer<QAbstractButton> AutoClickVC::*button;  // none for left
    unsigned xButton;
    std::size_t presses;
};

const TypeCase typeCases[] = {
    {"left", nullptr, 1, 1},
    {"right", &AutoClickVC::rightBtn, 3, 1},
    {"double", &AutoClickVC::doubleBtn, 1, 2},
};

TEST_F(DwellClickDesktopTest, ARestClicksOnceThereWithTheChosenType) {
    for (const auto& c : typeCases) {
        SCOPED_TRACE(c.name);
        auto& vc = open(1);
        services.poster.warpPointer(inside);
        if (c.button) (vc.*c.button)->click();

        ASSERT_TRUE(runUntil([&] { return peer.buttons().size() == 2 * c.presses; }, 3500ms));
        run(1300ms);  // one more dwell at the same place clicks no more
        ASSERT_EQ(peer.buttons().size(), 2 * c.presses);
        for (std::size_t i = 0; i < peer.buttons().size(); ++i) {
            const auto& b = peer.buttons()[i];
            EXPECT_EQ(b.press, i % 2 == 0);
            EXPECT_EQ(b.button, c.xButton);
            EXPECT_EQ((desktop::RootPoint{b.rootX, b.rootY}), (desktop::RootPoint{500, 350}));
        }
        EXPECT_FALSE(c.button && (vc.*c.button)->isChecked()) << "back to left click";
        close();
    }
}

TEST_F(DwellClickDesktopTest, OpeningTheWindowsLeavesTheKeyboardFocusAlone) {
    ASSERT_TRUE(peer.focus());
    open(1);
    run(200ms);
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(peer.connection(), &focused, &revert);
    EXPECT_EQ(focused, peer.window());
}

TEST_F(DwellClickDesktopTest, APointerThatKeepsMovingIsNeverClicked) {
    open(1);
    // A slow walk across the peer: 15 points every quarter of the dwell time.
    for (int step = 0; step < 12; ++step) {
        services.poster.warpPointer(inside + QPointF(15 * step - 90, 0));
        run(250ms);
    }
    EXPECT_TRUE(peer.buttons().empty());
}

TEST_F(DwellClickDesktopTest, ADragHoldsTheButtonFromOneRestToTheNext) {
    auto& vc = open(1);
    services.poster.warpPointer(inside);
    vc.dragBtn->click();
    ASSERT_TRUE(runUntil([&] { return presses() == 1; }, 2500ms));
    services.poster.warpPointer({620, 440});
    ASSERT_TRUE(runUntil([&] { return peer.buttons().size() == 2; }, 3500ms));

    const auto& press = peer.buttons()[0];
    const auto& release = peer.buttons()[1];
    EXPECT_EQ((desktop::RootPoint{press.rootX, press.rootY}), (desktop::RootPoint{500, 350}));
    EXPECT_FALSE(release.press);
    EXPECT_EQ((desktop::RootPoint{release.rootX, release.rootY}), (desktop::RootPoint{620, 440}));
    EXPECT_TRUE(release.state & Button1Mask);
    EXPECT_TRUE(std::any_of(peer.motions().begin(), peer.motions().end(), [](const auto& m) {
        return m.rootX == 620 && m.rootY == 440 && (m.state & Button1Mask);
    })) << "the follow step drags to the pointer";
    EXPECT_FALSE(vc.dragBtn->isChecked());
}

TEST_F(DwellClickDesktopTest, PausingAHeldDragReleasesTheButton) {
    auto& vc = open(1);
    services.poster.warpPointer(inside);
    vc.dragBtn->click();
    ASSERT_TRUE(runUntil([&] { return presses() == 1; }, 2500ms));
    vc.playBtn->click();
    ASSERT_TRUE(runUntil([&] { return peer.buttons().size() == 2; }, 1s));
    EXPECT_FALSE(peer.buttons()[1].press);
    Window root, child;
    int rootX, rootY, x, y;
    unsigned mask = 0;
    XQueryPointer(peer.connection(), peer.window(), &root, &child, &rootX, &rootY, &x, &y, &mask);
    EXPECT_FALSE(mask & Button1Mask);
}

// The catcher holds real clicks back with a compositor or without one, and the program's
// global monitors still see them.
TEST_F(DwellClickDesktopTest, OverlayCatchesRealClicksUntilTheSettingAllowsThem) {
    struct Case {
        const char* name;
        bool compositor;
    };
    for (const Case c : {Case{"no compositor", false}, Case{"compositor", true}}) {
        SCOPED_TRACE(c.name);
        if (c.compositor) peer.claimCompositing();
        sharedCommonFunctions().clickOptionModel->dwellClick = 10.0;  // no dwell click meanwhile
        platform::X11EventMonitors monitors{server.displayName().c_str()};
        int seen = 0;
        const auto token = monitors.addGlobalMonitor(platform::EventMasks::leftMouseDown,
                                                     [&](const platform::InputEvent&) { ++seen; });
        open(0);
        clickAt(inside);
        run(300ms);
        EXPECT_TRUE(peer.buttons().empty()) << "caught by the overlay";
        EXPECT_EQ(seen, 0) << "a click held back reached no other application";

        platform::notifications().post("allowMouseClickOn");
        clickAt(inside);
        EXPECT_TRUE(runUntil([&] { return peer.buttons().size() == 2 && seen == 1; }, 2s))
            << "the click let through is the peer's";

        platform::notifications().post("allowMouseClickOff");
        peer.clear();
        clickAt(inside);
        run(300ms);
        EXPECT_TRUE(peer.buttons().empty()) << "caught again";
        close();
    }
}

// Without a compositor nothing of the overlay shows: not when it opens, not while the pointer
// rests on a bar button and the dwell clicks it.
TEST_F(DwellClickDesktopTest, WithoutACompositorTheScreenUnderTheOverlayStaysAsItWas) {
    // The peer's white, over its area.
    const std::vector<QPoint> points{{301, 201}, {500, 350}, {698, 498}};
    for (const auto& p : points) ASSERT_EQ(user.screenPixel(p.x(), p.y()), 0xffffffu);

    auto& vc = open(0);
    const QPoint button = vc.doubleBtn->mapToGlobal(vc.doubleBtn->rect().center());
    services.poster.warpPointer(button);
    bool hovered = false;
    const auto deadline = Clock::now() + 2500ms;  // past the dwell click on the button
    while (Clock::now() < deadline) {
        run(50ms);
        hovered = hovered || vc.isButtonHover;
        for (const auto& p : points)
            ASSERT_EQ(user.screenPixel(p.x(), p.y()), 0xffffffu) << "at " << p.x() << ", " << p.y();
    }
    EXPECT_TRUE(hovered);
    EXPECT_TRUE(vc.doubleBtn->isChecked()) << "the dwell clicked the button";
}

// Whatever raises the overlay, its catcher follows directly under it.
TEST_F(DwellClickDesktopTest, TheCatcherStaysDirectlyUnderTheOverlay) {
    sharedCommonFunctions().clickOptionModel->dwellClick = 10.0;
    open(0);
    const auto overlayWindow = desktop::XValue(overlay->window()->winId());
    const desktop::Frame screen{0, 0, 1280, 800};
    // The window directly under the overlay, and whether the peer is lower still.
    const auto below = [&]() -> std::pair<std::optional<desktop::WindowState>, bool> {
        const auto stack = user.children(user.root());
        const auto at = std::find(stack.begin(), stack.end(), overlayWindow);
        if (at == stack.end() || at == stack.begin()) return {std::nullopt, false};
        const auto peerAt = std::find(stack.begin(), stack.end(), peer.window());
        return {user.state(*(at - 1)), peerAt < at - 1};
    };
    const auto catcherOverPeer = [&] {
        const auto [state, peerLower] = below();
        return peerLower && state && state->viewable && state->overrideRedirect &&
               state->frame == screen;
    };
    EXPECT_TRUE(runUntil(catcherOverPeer, 1s));

    user.raise(peer.window());
    ASSERT_FALSE(catcherOverPeer());
    platform::raiseWindowsByLevel();
    EXPECT_TRUE(runUntil(catcherOverPeer, 1s));
    clickAt(inside);
    run(200ms);
    EXPECT_TRUE(peer.buttons().empty());

    platform::notifications().post("allowMouseClickOn");
    const auto state = below().first;
    EXPECT_TRUE(state && !state->viewable) << "unmapped to let clicks through";
}

TEST_F(DwellClickDesktopTest, CaughtRealClicksStayCaughtWhilePausedAndAfter) {
    auto& vc = open(0);
    vc.playBtn->click();
    clickAt(inside);
    run(300ms);
    EXPECT_TRUE(peer.buttons().empty()) << "caught while paused";
    vc.playBtn->click();
    clickAt(inside);
    run(300ms);
    EXPECT_TRUE(peer.buttons().empty()) << "caught after the pause";
}

// The same desktop with or without a window manager, for what a manager could change: the
// stacking of the bar, the enter and leave events its buttons get, and the press on the peer
// that it holds before it hands it on.
class DwellWindowManagerDesktopTest : public DwellClickDesktopTest,
                                      public ::testing::WithParamInterface<bool> {
  protected:
    DwellWindowManagerDesktopTest() {
        if (!GetParam()) return;
        windowManager.emplace(std::vector<std::string>{"openbox"});
        EXPECT_TRUE(runUntil([&] { return user.rootChild(peer.window()) != peer.window(); }, 5s))
            << "the peer is not framed";
    }
    // Openbox now and then keeps the second of two presses posted at once for itself, real
    // clicks caught or not: a double click is shown without it.
    bool skipsDoubleClick(std::size_t presses) const { return GetParam() && presses == 2; }

    std::optional<desktop::ChildProcess> windowManager;
};

TEST_P(DwellWindowManagerDesktopTest, DwellClicksPassACatchingOverlay) {
    for (const auto& c : typeCases) {
        SCOPED_TRACE(c.name);
        if (skipsDoubleClick(c.presses)) continue;
        auto& vc = open(0);
        services.poster.warpPointer(inside);
        if (c.button) (vc.*c.button)->click();
        ASSERT_TRUE(runUntil([&] { return peer.buttons().size() == 2 * c.presses; }, 3500ms));
        for (const auto& b : peer.buttons()) EXPECT_EQ(b.button, c.xButton);
        close();
    }
}

struct CaughtCase {
    const char* name;
    QPointer<QAbstractButton> AutoClickVC::*button;  // none for left
    std::size_t presses;
    // Where the pointer rests after the press for the drop, for a drag.
    std::optional<QPointF> dropAt;
};

// With real clicks caught, a user's stray click is caught before and after each kind of dwell
// click, at once and seconds later, while the dwell's own clicks reach the peer, also where a
// window manager holds each press on the peer a moment before it hands it on.
TEST_P(DwellWindowManagerDesktopTest, CaughtRealClicksStayCaughtAroundEveryKindOfDwellClick) {
    const CaughtCase cases[] = {
        {"left", nullptr, 1, {}},
        {"right", &AutoClickVC::rightBtn, 1, {}},
        {"double", &AutoClickVC::doubleBtn, 2, {}},
        {"drag", &AutoClickVC::dragBtn, 1, QPointF(620, 440)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (skipsDoubleClick(c.presses)) continue;
        auto& vc = open(0);
        clickAt(inside);
        run(300ms);
        ASSERT_TRUE(peer.buttons().empty()) << "caught before";

        services.poster.warpPointer(inside);
        if (c.button) (vc.*c.button)->click();
        ASSERT_TRUE(runUntil([&] { return presses() == c.presses; }, 3500ms));
        if (c.dropAt) services.poster.warpPointer(*c.dropAt);
        ASSERT_TRUE(runUntil([&] { return peer.buttons().size() == 2 * c.presses; }, 3500ms));
        const QPointF rest = c.dropAt.value_or(inside);
        // At the resting place, so that the dwell clicks there no more: beside the point just
        // clicked, which stays open for a moment, and then at the point itself.
        const std::pair<std::chrono::milliseconds, QPointF> stray[] = {
            {200ms, rest + QPointF(1, 0)}, {2500ms, rest}};
        for (const auto& [wait, at] : stray) {
            run(wait);
            clickAt(at);
            run(300ms);
            EXPECT_EQ(peer.buttons().size(), 2 * c.presses)
                << "caught " << wait.count() << " ms after";
        }
        close();
    }
}

// A user who can only dwell pauses on the play button, rests on the peer (nothing clicked),
// goes to the middle of the screen, comes back to the same point and resumes: over and over.
TEST_P(DwellWindowManagerDesktopTest, RestingAlonePausesAndResumesEveryTime) {
    auto& vc = open(1);
    const QPoint play = vc.playBtn->mapToGlobal(vc.playBtn->rect().center());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        user.move(play.x(), play.y());
        ASSERT_TRUE(runUntil([&] { return vc.playBtn->isChecked(); }, 3500ms)) << "no pause";
        user.move(int(inside.x()), int(inside.y()));
        run(2500ms);
        EXPECT_TRUE(peer.buttons().empty()) << "a click while paused";
        user.move(640, 400);
        run(2s);
        user.move(play.x(), play.y());
        ASSERT_TRUE(runUntil([&] { return !vc.playBtn->isChecked(); }, 3500ms)) << "no resume";
        user.move(int(inside.x()), int(inside.y()));
        // The release too: under a window manager it can come a moment after the press, and
        // would count in the next round.
        ASSERT_TRUE(runUntil([&] { return peer.buttons().size() == 2; }, 3500ms))
            << "no click after resume";
        peer.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, DwellWindowManagerDesktopTest,
                         ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

}  // namespace
