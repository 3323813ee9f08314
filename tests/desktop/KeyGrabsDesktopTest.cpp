#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/EventMonitors.h"
#include "platform/input/X11KeyGrabs.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/XvfbServer.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

// The W key of the program's US positions.
constexpr std::uint16_t wKeyCode = 13;

// Grabs on Qt's connection to a private Xvfb; a focused peer stands for the user's
// application, a desktop client for the keyboard.
class KeyGrabsDesktopTest : public ::testing::Test {
  protected:
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }
    // The modifiers down, W pressed with one repeat and let go, then the modifiers up.
    void type(const std::vector<const char*>& modifiers) {
        for (const auto* key : modifiers) user.key(key, true);
        user.key("w", true);
        user.key("w", true);
        user.key("w", false);
        for (const auto* key : modifiers) user.key(key, false);
    }
    // Whether the peer got a W, once the keys up to the last modifier's release are in.
    bool peerGotW(const char* lastKey) {
        const KeySym last = XStringToKeysym(lastKey);
        EXPECT_TRUE(peer.waitFor(
            [&] {
                for (const auto& k : peer.keys())
                    if (!k.press && k.keysym == last) return true;
                return false;
            },
            2s));
        for (const auto& k : peer.keyPresses())
            if ((k.keysym | 0x20) == XK_w) return true;
        return false;
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    desktop::PeerWindow peer{100, 100, 300, 200};
    desktop::DesktopClient user;
    platform::X11KeyGrabs grabs;
};

TEST_F(KeyGrabsDesktopTest, ControlAndWIsTakenWithEveryOtherModifierAndReportedOncePerPress) {
    int presses = 0;
    auto token = grabs.grabKey(wKeyCode, platform::ControlFlag, [&] { ++presses; });
    ASSERT_TRUE(token.isInstalled());
    ASSERT_TRUE(peer.focus());
    struct Case {
        const char* name;
        std::vector<const char*> modifiers;
        bool taken;
    };
    const Case cases[] = {
        {"Control", {"Control_L"}, true},
        {"Control Shift", {"Control_L", "Shift_L"}, true},
        {"Control Alt", {"Control_L", "Alt_L"}, true},
        {"Control Super", {"Control_L", "Super_L"}, true},
        {"Control Shift Alt", {"Control_L", "Shift_L", "Alt_L"}, true},
        {"Alt", {"Alt_L"}, false},
        {"Shift", {"Shift_L"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clear();
        const int before = presses;
        type(c.modifiers);
        EXPECT_EQ(peerGotW(c.modifiers.back()), !c.taken);
        runUntil([] { return false; }, 100ms);
        EXPECT_EQ(presses - before, c.taken ? 1 : 0);
    }

    token.reset();
    peer.clear();
    type({"Control_L", "Shift_L"});
    EXPECT_TRUE(peerGotW("Shift_L")) << "the key goes back to the applications";
}

TEST_F(KeyGrabsDesktopTest, ACombinationAnotherClientHoldsLeavesTheWholeKeyToTheMonitors) {
    const KeyCode w = XKeysymToKeycode(peer.connection(), XK_w);
    XGrabKey(peer.connection(), w, ControlMask | ShiftMask, DefaultRootWindow(peer.connection()),
             True, GrabModeAsync, GrabModeAsync);
    XSync(peer.connection(), False);
    auto token = grabs.grabKey(wKeyCode, platform::ControlFlag, [] {});
    EXPECT_FALSE(token.isInstalled());
    EXPECT_FALSE(user.keyGrabbedElsewhere("w", ControlMask)) << "the grabs taken are let go";
    EXPECT_TRUE(user.keyGrabbedElsewhere("w", ControlMask | ShiftMask)) << "the other's stays";
}

}  // namespace
