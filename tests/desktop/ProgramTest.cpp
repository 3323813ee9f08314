#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/Entities.h"
#include "model/GeneralModel.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/PrivateSession.h"
#include "tests/desktop/support/ScopedEnvironment.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/FakeSettingsStore.h"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/X.h>
#include <X11/keysym.h>

// The whole program, as a user starts it on a desktop with a status area: a private display,
// session bus and home, the session's accessibility switched on, and a tray host.
namespace {

using desktop::ChildProcess;
using desktop::DesktopClient;
using desktop::eventually;
using desktop::Frame;
using desktop::XValue;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr Frame kScreen{0, 0, 1280, 800};
// The status icon and one icon for each of the six modes, all shown by default.
constexpr int kStatusIcons = 7;
// The toolbar's nine buttons in a row, each at least its 40-point image wide.
constexpr int kToolbarButtons = 9;
constexpr int kToolbarImage = 40;
// The click ring at its largest for the default size is 30 points across.
constexpr int kRingMaxSide = 40;
constexpr int kRingCentreTolerance = 3;
// The mouse mode the settings restore at start: 202 is the XY mode, 201 hands-free mode.
constexpr int kXYMouseMode = 202;
constexpr int kHandsFreeMouseMode = 201;
// Bounds on the program's own steps; on a loaded machine its start alone takes seconds.
constexpr milliseconds kStartTimeout(10000);
// The click ring's window comes 3 s after the start.
constexpr milliseconds kClickFeedbackTimeout(6000);

Frame boundsOf(const std::vector<Frame>& rectangles) {
    if (rectangles.empty()) return {};
    Frame bounds = rectangles.front();
    for (const auto& r : rectangles) {
        const int right = std::max(bounds.x + bounds.width, r.x + r.width);
        const int bottom = std::max(bounds.y + bounds.height, r.y + r.height);
        bounds.x = std::min(bounds.x, r.x);
        bounds.y = std::min(bounds.y, r.y);
        bounds.width = right - bounds.x;
        bounds.height = bottom - bounds.y;
    }
    return bounds;
}

long areaOf(const std::vector<Frame>& rectangles) {
    long area = 0;
    for (const auto& r : rectangles) area += long(r.width) * r.height;
    return area;
}

// A shape of only the ring, centred on the point.
bool isRingAround(const std::vector<Frame>& shape, int x, int y) {
    const Frame bounds = boundsOf(shape);
    // Doubled, so that the centre of an even-sized ring is a whole number.
    const int dx = 2 * bounds.x + bounds.width - 2 * x;
    const int dy = 2 * bounds.y + bounds.height - 2 * y;
    return areaOf(shape) > 1 && std::abs(dx) <= 2 * kRingCentreTolerance &&
           std::abs(dy) <= 2 * kRingCentreTolerance && bounds.width <= kRingMaxSide &&
           bounds.height <= kRingMaxSide;
}

std::string describe(const Frame& f) {
    std::ostringstream text;
    text << f.width << "x" << f.height << "+" << f.x << "+" << f.y;
    return text.str();
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        environment.set("QT_QPA_PLATFORM", "xcb");
        // Without it the program asks for the desktop's accessibility access instead of
        // starting.
        ASSERT_TRUE(session.enableAccessibility());
        tray = std::make_unique<ChildProcess>(std::vector<std::string>{
            "trayer", "--edge", "top", "--align", "right", "--widthtype", "request"});
        ASSERT_TRUE(
            eventually([&] { return client.selectionOwner("_NET_SYSTEM_TRAY_S0").has_value(); },
                       milliseconds(5000)))
            << "no tray host";
    }

    void TearDown() override {
        if (program) {
            EXPECT_TRUE(program->stop()) << "the program ended before the test did";
        }
        if (HasFailure()) {
            std::ifstream log(logFile());
            std::cout << "The program's output:\n" << log.rdbuf() << std::endl;
        }
    }

    void startProgram() {
        program =
            std::make_unique<ChildProcess>(std::vector<std::string>{CORVANE_PROGRAM}, logFile());
    }

    std::string logFile() const { return session.root() / "program.log"; }

    std::string programOutput() const {
        std::ifstream log(logFile());
        return std::string(std::istreambuf_iterator<char>(log), {});
    }

    // Whether the program maps a file whose name holds `name`.
    bool programMaps(const std::string& name) const {
        std::ifstream maps("/proc/" + std::to_string(program->pid()) + "/maps");
        for (std::string line; std::getline(maps, line);)
            if (line.find(name) != std::string::npos) return true;
        return false;
    }

    // Settings as the user left them at the last quit: the mouse mode the program enters at
    // start.
    void saveMouseModeForStart(int mouseMode) {
        platform::SqliteSettingsStore store(session.dataHome() / "corvane-accessibility",
                                            fakes::programDataModel(), &makeRecord);
        store.setUp("ROReduvudIvu");  // the store the program opens
        platform::currentRecord<GeneralModel>(store)->mouseBtnTag = mouseMode;
        ASSERT_EQ(store.save(), std::nullopt);
    }

    bool ownedByProgram(XValue window) const {
        return client.cardinal(window, "_NET_WM_PID") == static_cast<unsigned long>(program->pid());
    }

    // The program's mapped top-level windows that satisfy `matches`.
    std::vector<XValue> programWindows(
        const std::function<bool(XValue, const desktop::WindowState&)>& matches) const {
        std::vector<XValue> found;
        for (const XValue window : client.children(client.root())) {
            const auto state = client.state(window);
            if (state && state->viewable && ownedByProgram(window) && matches(window, *state))
                found.push_back(window);
        }
        return found;
    }

    // Embedded icons: windows with XEmbed information two levels under the host's panel.
    std::vector<XValue> trayIcons() const {
        std::vector<XValue> icons;
        for (const XValue top : client.children(client.root())) {
            if (client.windowClass(top) != "panel/trayer") continue;
            for (const XValue socket : client.children(top)) {
                for (const XValue icon : client.children(socket)) {
                    const auto state = client.state(icon);
                    if (state && state->viewable && client.hasProperty(icon, "_XEMBED_INFO") &&
                        ownedByProgram(icon))
                        icons.push_back(icon);
                }
            }
        }
        return icons;
    }

    std::vector<XValue> toolbarWindows() const {
        return programWindows([](XValue, const desktop::WindowState& s) {
            return !s.overrideRedirect && s.frame != kScreen &&
                   s.frame.width >= kToolbarButtons * kToolbarImage &&
                   s.frame.height >= kToolbarImage;
        });
    }

    std::vector<XValue> clickFeedbackWindows() const {
        return programWindows([](XValue, const desktop::WindowState& s) {
            return s.overrideRedirect && s.frame == kScreen;
        });
    }

    // The program's top-level windows, for failure messages.
    std::string describeProgramWindows() const {
        std::ostringstream text;
        for (const XValue window : client.children(client.root())) {
            const auto state = client.state(window);
            if (!state || !ownedByProgram(window)) continue;
            text << "\n  \"" << client.name(window) << "\" " << describe(state->frame)
                 << (state->viewable ? " mapped" : " unmapped")
                 << (state->overrideRedirect ? " override-redirect" : "");
        }
        return text.str();
    }

    std::vector<XValue> windowsTitled(const std::string& title) const {
        return programWindows([&](XValue window, const desktop::WindowState&) {
            return client.name(window) == title;
        });
    }

    desktop::XvfbServer server;
    desktop::PrivateSession session;
    desktop::ScopedEnvironment environment;
    DesktopClient client;
    std::unique_ptr<ChildProcess> tray;
    std::unique_ptr<ChildProcess> program;
};

TEST_F(ProgramTest, StartPutsEveryIconInTheTrayAndShowsTheToolbar) {
    startProgram();
    EXPECT_TRUE(eventually([&] { return trayIcons().size() == kStatusIcons; }, kStartTimeout))
        << trayIcons().size() << " icons embedded";
    EXPECT_TRUE(eventually([&] { return toolbarWindows().size() == 1; }, kStartTimeout))
        << "no toolbar among" << describeProgramWindows();
    // The icons stay: no late start-up step hides or re-embeds one.
    EXPECT_EQ(trayIcons().size(), kStatusIcons);
}

TEST_F(ProgramTest, ClickOfAnotherClientShowsTheRingAtItAndPassesThroughToTheWindowThere) {
    desktop::PeerWindow peer(100, 300, 1000, 450);
    startProgram();
    ASSERT_TRUE(eventually([&] { return !toolbarWindows().empty(); }, kStartTimeout))
        << "the program did not start";
    std::vector<XValue> overlays;
    ASSERT_TRUE(eventually(
        [&] {
            overlays = clickFeedbackWindows();
            return !overlays.empty();
        },
        kClickFeedbackTimeout))
        << "no full-screen click feedback window among" << describeProgramWindows();
    ASSERT_EQ(overlays.size(), 1u);
    const XValue overlay = overlays.front();
    EXPECT_TRUE(client.shape(overlay, DesktopClient::Shape::Input).empty())
        << "the click feedback window takes input";

    struct Case {
        int x;
        int y;
    };
    for (const Case c : {Case{640, 500}, Case{200, 650}}) {
        SCOPED_TRACE("click at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        peer.clear();
        client.raise(peer.window());
        client.click(c.x, c.y);
        const auto clicked = Clock::now();
        std::vector<Frame> shape;
        const bool shown = eventually(
            [&] {
                shape = client.shape(overlay, DesktopClient::Shape::Bounding);
                return isRingAround(shape, c.x, c.y);
            },
            milliseconds(300));
        EXPECT_TRUE(shown)
            << "last shape " << describe(boundsOf(shape)) << " after "
            << std::chrono::duration_cast<milliseconds>(Clock::now() - clicked).count() << " ms";
        // Over the window just raised, not behind it.
        const auto stack = client.children(client.root());
        const auto level = [&](XValue window) {
            return std::find(stack.begin(), stack.end(), window) - stack.begin();
        };
        EXPECT_GT(level(overlay), level(peer.window())) << "the ring is behind the window";
        EXPECT_TRUE(eventually(
            [&] { return areaOf(client.shape(overlay, DesktopClient::Shape::Bounding)) <= 1; },
            milliseconds(1000)))
            << "the ring stays";
        ASSERT_TRUE(peer.waitFor([&] { return peer.buttons().size() == 2; }, milliseconds(1000)))
            << "the click did not reach the window under the ring";
        EXPECT_TRUE(peer.buttons().front().press);
        EXPECT_EQ(peer.buttons().front().rootX, c.x);
        EXPECT_EQ(peer.buttons().front().rootY, c.y);
    }
}

TEST_F(ProgramTest, ControlWStopsTheRunningPointerModeAndOnlyThenReachesApplications) {
    saveMouseModeForStart(kXYMouseMode);
    desktop::PeerWindow peer(100, 300, 400, 300);
    startProgram();
    ASSERT_TRUE(
        eventually([&] { return windowsTitled("XYModeWindow").size() == 1; }, kStartTimeout))
        << "the saved XY mode did not start:" << describeProgramWindows();
    ASSERT_TRUE(eventually([&] { return client.keyGrabbedElsewhere("w", ControlMask); },
                           milliseconds(2000)))
        << "Control-W is not taken while the XY mode runs";
    ASSERT_TRUE(peer.focus());

    const auto typeControlW = [&] {
        peer.clear();
        client.key("Control_L", true);
        client.key("w", true);
        client.key("w", false);
        client.key("Control_L", false);
    };
    const auto controlReleased = [&] {
        const auto& keys = peer.keys();
        return std::any_of(keys.begin(), keys.end(), [](const desktop::KeyRecord& k) {
            return !k.press && k.keysym == XK_Control_L;
        });
    };
    const auto wPressed = [&] {
        const auto presses = peer.keyPresses();
        return std::any_of(presses.begin(), presses.end(),
                           [](const desktop::KeyRecord& k) { return k.keysym == XK_w; });
    };

    typeControlW();
    EXPECT_TRUE(
        eventually([&] { return windowsTitled("XYModeWindow").empty(); }, milliseconds(1000)))
        << "Control-W did not stop the XY mode";
    // The keys arrive in order: once Control's release is in, a W would be too.
    ASSERT_TRUE(peer.waitFor(controlReleased, milliseconds(1000)));
    EXPECT_FALSE(wPressed()) << "the focused application got the Control-W that stopped the mode";

    ASSERT_TRUE(eventually([&] { return !client.keyGrabbedElsewhere("w", ControlMask); },
                           milliseconds(2000)))
        << "Control-W stays taken after the mode ended";
    typeControlW();
    ASSERT_TRUE(peer.waitFor(controlReleased, milliseconds(1000)));
    EXPECT_TRUE(wPressed()) << "without a pointer mode the application gets its Control-W";
}

// OpenCV and what its modules pull in come only with the camera module, when a camera mode
// first starts.
TEST_F(ProgramTest, TheIdleProgramMapsNoOpenCvAndHandsFreeModeLoadsIt) {
    startProgram();
    ASSERT_TRUE(eventually([&] { return trayIcons().size() == kStatusIcons; }, kStartTimeout));
    EXPECT_FALSE(programMaps("libopencv"));
    EXPECT_FALSE(programMaps("libcorvane_camera"));
    ASSERT_TRUE(program->stop());
    program.reset();

    saveMouseModeForStart(kHandsFreeMouseMode);
    startProgram();
    EXPECT_TRUE(eventually([&] { return programMaps("libcorvane_camera"); }, kStartTimeout));
    EXPECT_TRUE(eventually([&] { return programMaps("libopencv_core"); }, kStartTimeout));
    // Xvfb has no camera: the loop from the module ran and says so.
    EXPECT_TRUE(eventually(
        [&] {
            return programOutput().find("The camera could not be opened.") != std::string::npos;
        },
        kStartTimeout))
        << programOutput();
}

TEST_F(ProgramTest, ControlWStopsThePointerModeAlsoWhileTheProgramHasTheFocus) {
    saveMouseModeForStart(kXYMouseMode);
    startProgram();
    ASSERT_TRUE(
        eventually([&] { return windowsTitled("XYModeWindow").size() == 1; }, kStartTimeout))
        << "the saved XY mode did not start:" << describeProgramWindows();
    ASSERT_TRUE(eventually([&] { return client.keyGrabbedElsewhere("w", ControlMask); },
                           milliseconds(2000)));
    client.key("Control_L", true);
    client.key("w", true);
    client.key("w", false);
    client.key("Control_L", false);
    EXPECT_TRUE(
        eventually([&] { return windowsTitled("XYModeWindow").empty(); }, milliseconds(1000)))
        << "Control-W did not stop the XY mode with a window of the program focused";
}

}  // namespace
