#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "Screens/ThemeColors.h"
#include "model/ClickOptionModel.h"
#include "model/Entities.h"
#include "model/GeneralModel.h"
#include "model/SettingsKeyboardModal.h"
#include "model/StandardMouseModel.h"
#include "model/VoiceCommandModel.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/Density.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/PrivateSession.h"
#include "tests/desktop/support/ScopedEnvironment.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/ReadOnlyFile.h"
#include "tests/fakes/SpeechModelFolders.h"
#include "tests/fakes/SpokenClips.h"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/X.h>
#include <X11/XKBlib.h>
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

// The status icon and one icon for each of the six modes, all shown by default.
constexpr int kStatusIcons = 7;
// The toolbar's nine buttons in a row, each at least its 40-point image wide.
constexpr int kToolbarButtons = 9;
constexpr int kToolbarImage = 40;
// The click ring at its largest for the default size is 30 points across.
constexpr int kRingMaxSide = 40;
constexpr int kRingCentreTolerance = 3;
// The mouse mode the settings restore at start: 202 is the XY mode, 201 hands-free mode, 203
// the radar mode.
constexpr int kXYMouseMode = 202;
constexpr int kHandsFreeMouseMode = 201;
constexpr int kRadarMouseMode = 203;
// Bounds on the program's own steps; on a loaded machine its start alone takes seconds.
constexpr milliseconds kStartTimeout(10000);
// Longer than Qt's double-click interval (400 ms).
constexpr milliseconds kDoubleClickTime(500);
// The click ring's window comes 3 s after the start.
constexpr milliseconds kClickFeedbackTimeout(6000);

using desktop::boundsOf;

long areaOf(const std::vector<Frame>& rectangles) {
    long area = 0;
    for (const auto& r : rectangles) area += long(r.width) * r.height;
    return area;
}

// A shape of only the ring, centred on the point, on a screen of `ratio` pixels a point.
bool isRingAround(const std::vector<Frame>& shape, int x, int y, double ratio) {
    const Frame bounds = boundsOf(shape);
    // Doubled, so that the centre of an even-sized ring is a whole number.
    const int dx = 2 * bounds.x + bounds.width - 2 * x;
    const int dy = 2 * bounds.y + bounds.height - 2 * y;
    const double tolerance = 2 * kRingCentreTolerance * ratio;
    return areaOf(shape) > 1 && std::abs(dx) <= tolerance && std::abs(dy) <= tolerance &&
           bounds.width <= kRingMaxSide * ratio && bounds.height <= kRingMaxSide * ratio;
}

std::string describe(const Frame& f) {
    std::ostringstream text;
    text << f.width << "x" << f.height << "+" << f.x << "+" << f.y;
    return text.str();
}

class ProgramTest : public ::testing::Test {
  protected:
    ProgramTest() = default;
    // On a desktop of that density, 1280 x 800 points.
    explicit ProgramTest(const desktop::Density& density) : density_(density) {}
    // On a desktop of that size in points, at a ratio of 1.
    explicit ProgramTest(const Frame& size) : size_(size) {}

    void SetUp() override {
        environment.set("QT_QPA_PLATFORM", "xcb");
        // Without it the program turns the desktop's accessibility support on and says so.
        if (accessibilityAtStart()) ASSERT_TRUE(session.enableAccessibility());
        if (trayAtStart()) startTray();
    }

    virtual bool trayAtStart() const { return true; }
    virtual bool accessibilityAtStart() const { return true; }

    // A window manager, which frames windows and gives the focus to those it is asked to.
    void startWindowManager() {
        windowManager = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"});
        ASSERT_TRUE(eventually([&] { return client.selectionOwner("WM_S0").has_value(); },
                               milliseconds(5000)))
            << "no window manager";
    }

    void startTray() {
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

    // Whether the program has `file` open.
    bool programHoldsOpen(const std::filesystem::path& file) const {
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator(
                 "/proc/" + std::to_string(program->pid()) + "/fd", error))
            if (std::filesystem::read_symlink(fd.path(), error) == file) return true;
        return false;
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

    // Settings as the user left them at the last quit, changed by `change`.
    template <class Model>
    void changeStoredRecord(const std::function<void(Model&)>& change) {
        platform::SqliteSettingsStore store(session.dataHome() / "corvane-accessibility",
                                            fakes::programDataModel(), &makeRecord);
        store.setUp("ROReduvudIvu");  // the store the program opens
        change(*platform::currentRecord<Model>(store));
        ASSERT_EQ(store.save(), std::nullopt);
    }

    // The preference file as the program finds it at its start.
    void writePreferences(const std::string& json) {
        const auto preferences = session.configHome() / "corvane-accessibility";
        std::filesystem::create_directories(preferences);
        std::ofstream(preferences / "corvane-accessibility.json") << json;
    }

    // No browser: the desktop's opener fails as xdg-open does without one, and the help opens
    // in the program's own window.
    void withoutBrowser() {
        const auto bin = session.root() / "bin";
        std::filesystem::create_directories(bin);
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        environment.set("PATH", bin.string() + ":" + std::getenv("PATH"));
    }

    // Control with Shift or Alt as well stops the XY and the radar mode on the press, and the
    // focused application gets no W.
    void controlWithAnotherModifierStopsEachPointerMode() {
        struct Case {
            int mouseMode;
            const char* window;
            const char* modifier;
        };
        const Case cases[] = {
            {kXYMouseMode, "XYModeWindow", "Shift_L"},
            {kXYMouseMode, "XYModeWindow", "Alt_L"},
            {kRadarMouseMode, "Rotating View", "Shift_L"},
            {kRadarMouseMode, "Rotating View", "Alt_L"},
        };
        desktop::PeerWindow peer(100, 300, 400, 300);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.window) + " " + c.modifier);
            saveMouseModeForStart(c.mouseMode);
            startProgram();
            ASSERT_TRUE(
                eventually([&] { return windowsTitled(c.window).size() == 1; }, kStartTimeout))
                << describeProgramWindows();
            ASSERT_TRUE(eventually(
                [&] { return client.keyGrabbedElsewhere("w", ControlMask | ShiftMask | Mod1Mask); },
                milliseconds(2000)));
            ASSERT_TRUE(peer.focus());
            peer.clear();
            for (const auto& [key, press] :
                 std::vector<std::pair<const char*, bool>>{{"Control_L", true},
                                                           {c.modifier, true},
                                                           {"w", true},
                                                           {"w", true},  // a held key's repeat
                                                           {"w", false},
                                                           {c.modifier, false},
                                                           {"Control_L", false}})
                client.key(key, press);
            EXPECT_TRUE(
                eventually([&] { return windowsTitled(c.window).empty(); }, milliseconds(1000)))
                << "the mode did not stop";
            ASSERT_TRUE(peer.waitFor(
                [&] {
                    const auto& keys = peer.keys();
                    return std::any_of(keys.begin(), keys.end(), [](const desktop::KeyRecord& k) {
                        return !k.press && k.keysym == XK_Control_L;
                    });
                },
                milliseconds(1000)));
            for (const auto& key : peer.keyPresses())
                EXPECT_NE(key.keysym | 0x20, XValue(XK_w)) << "the application got the W";
            ASSERT_TRUE(program->stop());
            program.reset();
        }
    }

    void dwellAloneStartsAndStopsEachScanningMode();

    bool ownedByProgram(XValue window) const {
        return client.cardinal(window, "_NET_WM_PID") == static_cast<unsigned long>(program->pid());
    }

    // The program's mapped windows that satisfy `matches`: the root's children, or their
    // children and grandchildren where a window manager frames them.
    std::vector<XValue> programWindows(
        const std::function<bool(XValue, const desktop::WindowState&)>& matches) const {
        std::vector<XValue> found;
        for (const XValue window : topLevels([&](XValue w) { return ownedByProgram(w); })) {
            const auto state = client.state(window);
            if (state && state->viewable && matches(window, *state)) found.push_back(window);
        }
        return found;
    }

    // The clients' top-level windows that satisfy `wanted`, framed by a window manager or not.
    std::vector<XValue> topLevels(const std::function<bool(XValue)>& wanted) const {
        std::vector<XValue> found;
        const std::function<void(XValue, int)> search = [&](XValue parent, int depth) {
            for (const XValue window : client.children(parent)) {
                if (wanted(window))
                    found.push_back(window);
                else if (depth < 3 && !client.hasProperty(window, "WM_CLASS"))
                    search(window, depth + 1);
            }
        };
        search(client.root(), 1);
        return found;
    }

    // Embedded icons: windows with XEmbed information two levels under the host's panel.
    std::vector<XValue> trayIcons() const {
        std::vector<XValue> icons;
        for (const XValue top :
             topLevels([&](XValue w) { return client.windowClass(w) == "panel/trayer"; })) {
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
        const int image = pixels(kToolbarImage);
        return programWindows([&](XValue, const desktop::WindowState& s) {
            return !s.overrideRedirect && s.frame != screen() &&
                   s.frame.width >= kToolbarButtons * image && s.frame.height >= image &&
                   s.frame.height <= 2 * image;
        });
    }

    // The icon that opens the toolbar is put into the tray first; the keyboard's last.
    std::optional<Frame> iconFrame(bool first) const {
        auto icons = trayIcons();
        if (icons.empty()) return std::nullopt;
        std::sort(icons.begin(), icons.end());
        return client.rootFrame(first ? icons.front() : icons.back());
    }

    bool toolbarShown() const { return !toolbarWindows().empty(); }

    Frame toolbarFrame() const {
        const auto toolbars = toolbarWindows();
        const auto frame = toolbars.empty() ? std::nullopt : client.rootFrame(toolbars.front());
        return frame.value_or(Frame{});
    }

    // Centred under the icon that opens it as far as the screen allows.
    bool underTheIcon(const Frame& toolbar) const {
        const auto icon = iconFrame(true);
        if (!icon) return false;
        const int offset = (toolbar.x + toolbar.width / 2) - (icon->x + icon->width / 2);
        const bool atTheEdge =
            offset < 0 ? toolbar.x + toolbar.width == screen().width : toolbar.x == 0;
        return std::abs(offset) <= 1 || atTheEdge;
    }

    // The icons are in the tray and the toolbar is up.
    bool startedWithToolbar() const {
        return eventually([&] { return trayIcons().size() == kStatusIcons && toolbarShown(); },
                          kStartTimeout);
    }

    // The pointer across every button of a toolbar, and out again.
    void hoverAcross(const Frame& toolbar) {
        for (int x = toolbar.x + 5; x < toolbar.x + toolbar.width; x += kToolbarImage / 2)
            client.move(x, toolbar.y + toolbar.height / 2);
        client.move(250, 450);
    }

    // Opens the toolbar from its status icon; the toolbar's frame once it is up.
    std::optional<Frame> openToolbarFromTheIcon() {
        const auto icon = iconFrame(true);
        if (!icon) return std::nullopt;
        // A second click within Qt's double-click time is a double click, which opens nothing.
        std::this_thread::sleep_for(kDoubleClickTime);
        client.click(icon->x + icon->width / 2, icon->y + icon->height / 2);
        std::optional<Frame> frame;
        eventually(
            [&] {
                const auto toolbars = toolbarWindows();
                frame = toolbars.empty() ? std::nullopt : client.rootFrame(toolbars.front());
                return frame.has_value();
            },
            kStartTimeout);
        return frame;
    }

    // Closes the toolbar as its user does: the program closes it at a click on its icon.
    bool closeToolbarFromTheIcon() {
        const auto icon = iconFrame(true);
        if (!icon) return false;
        std::this_thread::sleep_for(kDoubleClickTime);
        client.click(icon->x + icon->width / 2, icon->y + icon->height / 2);
        return eventually([&] { return !toolbarShown(); }, milliseconds(2000));
    }

    // Whether the toolbar is still up a while after clicks at these points, where a close that
    // must not come would have shown.
    bool toolbarStaysThroughClicksAt(const std::vector<std::pair<int, int>>& points) {
        for (const auto& [x, y] : points) {
            std::this_thread::sleep_for(kDoubleClickTime);
            client.click(x, y);
        }
        return !eventually([&] { return !toolbarShown(); }, milliseconds(500));
    }

    // A point of the toolbar's own background: its margin, beside the first button.
    std::pair<int, int> toolbarBackground() const {
        const Frame toolbar = toolbarFrame();
        return {toolbar.x + pixels(3), toolbar.y + toolbar.height / 2};
    }

    // The screen in the server's pixels, and a length in points there.
    Frame screen() const {
        return density_ ? Frame{0, 0, density_->width(), density_->height()} : size_;
    }
    int pixels(double points) const { return density_ ? density_->pixels(points) : int(points); }
    double ratio() const { return density_ ? density_->ratio : 1.0; }

    bool onScreen(const Frame& f) const {
        return f.x >= 0 && f.y >= 0 && f.x + f.width <= screen().width &&
               f.y + f.height <= screen().height;
    }

    // A window as the user sees it: with the window manager's frame, the root's child that
    // holds it, where there is one.
    std::optional<Frame> outerFrame(XValue window) const {
        for (const XValue top : client.children(client.root())) {
            std::vector<XValue> below{top};
            for (std::size_t i = 0; i < below.size() && i < 64; ++i)
                for (const XValue child : client.children(below[i])) below.push_back(child);
            if (std::find(below.begin(), below.end(), window) != below.end())
                return client.rootFrame(top);
        }
        return std::nullopt;
    }

    // The ring's window: as small as the ring, letting every click through.
    std::vector<XValue> clickFeedbackWindows() const {
        return programWindows([&](XValue window, const desktop::WindowState& s) {
            return s.overrideRedirect && s.frame.width <= pixels(kRingMaxSide) + 2 &&
                   s.frame.height <= pixels(kRingMaxSide) + 2 &&
                   client.shape(window, DesktopClient::Shape::Input).empty();
        });
    }
    // A window's shape in root coordinates.
    std::vector<Frame> shapeOnScreen(XValue window) const {
        const auto state = client.state(window);
        std::vector<Frame> shape = client.shape(window, DesktopClient::Shape::Bounding);
        for (auto& r : shape) {
            r.x += state ? state->frame.x : 0;
            r.y += state ? state->frame.y : 0;
        }
        return shape;
    }

    // Clicks of another client over a peer, at points given in points: each shows the ring
    // around it on the screen and reaches the peer there.
    void clicksShowTheRingAtThemAndPassThrough() {
        desktop::PeerWindow peer(pixels(100), pixels(300), pixels(1000), pixels(450));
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
            << "no click feedback window among" << describeProgramWindows();
        ASSERT_EQ(overlays.size(), 1u);
        const XValue overlay = overlays.front();
        EXPECT_TRUE(client.shape(overlay, DesktopClient::Shape::Input).empty())
            << "the click feedback window takes input";

        struct Case {
            int x;
            int y;
        };
        for (const Case c : {Case{pixels(640), pixels(500)}, Case{pixels(200), pixels(650)}}) {
            SCOPED_TRACE("click at " + std::to_string(c.x) + ", " + std::to_string(c.y));
            peer.clear();
            client.raise(peer.window());
            client.click(c.x, c.y);
            const auto clicked = Clock::now();
            std::vector<Frame> shape;
            const bool shown = eventually(
                [&] {
                    shape = shapeOnScreen(overlay);
                    return isRingAround(shape, c.x, c.y, ratio());
                },
                milliseconds(300));
            EXPECT_TRUE(shown)
                << "last shape " << describe(boundsOf(shape)) << " after "
                << std::chrono::duration_cast<milliseconds>(Clock::now() - clicked).count()
                << " ms";
            // Over the window just raised, not behind it.
            const auto stack = client.children(client.root());
            const auto level = [&](XValue window) {
                return std::find(stack.begin(), stack.end(), window) - stack.begin();
            };
            EXPECT_GT(level(overlay), level(peer.window())) << "the ring is behind the window";
            EXPECT_TRUE(eventually(
                [&] {
                    return areaOf(client.shape(overlay, DesktopClient::Shape::Bounding)) <=
                           pixels(1) * pixels(1);
                },
                milliseconds(1000)))
                << "the ring stays";
            ASSERT_TRUE(
                peer.waitFor([&] { return peer.buttons().size() == 2; }, milliseconds(1000)))
                << "the click did not reach the window under the ring";
            EXPECT_TRUE(peer.buttons().front().press);
            EXPECT_EQ(peer.buttons().front().rootX, c.x);
            EXPECT_EQ(peer.buttons().front().rootY, c.y);
        }
    }

    // The keyboard's frame once it is up; none when it does not come.
    std::optional<Frame> shownKeyboardFrame() const {
        std::optional<Frame> keyboard;
        eventually(
            [&] {
                const auto found = windowsTitled("Keyboard");
                keyboard = found.empty() ? std::nullopt : client.rootFrame(found.front());
                return keyboard.has_value();
            },
            kStartTimeout);
        return keyboard;
    }

    // The program's top-level windows, for failure messages.
    std::string describeProgramWindows() const {
        std::ostringstream text;
        for (const XValue window : topLevels([&](XValue w) { return ownedByProgram(w); })) {
            const auto state = client.state(window);
            if (!state) continue;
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

    // The settings window: wider than any other window of the program but the toolbar, and high.
    bool settingsShown() const {
        return !programWindows([&](XValue, const desktop::WindowState& s) {
                    return s.frame.width > 1000 && s.frame.height > 400 && s.frame != screen();
                }).empty();
    }

    // An alert, by its class name or its title.
    bool alertShown(const std::string& title) const {
        return !windowsTitledFrom("AlertBox").empty() || !windowsTitledFrom(title).empty();
    }

    // The keyboard's status icon is the last in the tray.
    void openKeyboardFromItsIcon() {
        std::this_thread::sleep_for(kDoubleClickTime);
        const auto icon = iconFrame(false);
        ASSERT_TRUE(icon);
        const auto keyboards = [&] {
            return programWindows([&](XValue, const desktop::WindowState& s) {
                       return s.frame.width > pixels(400) && s.frame.height > pixels(200) &&
                              s.frame.height < pixels(500);
                   })
                .size();
        };
        const auto before = keyboards();
        client.click(icon->x + icon->width / 2, icon->y + icon->height / 2);
        ASSERT_TRUE(eventually([&] { return keyboards() > before; }, kStartTimeout))
            << describeProgramWindows();
    }

    // Where Qt adds the program's name to the title ("Help — Corvane Accessibility").
    std::vector<XValue> windowsTitledFrom(const std::string& title) const {
        return programWindows([&](XValue window, const desktop::WindowState&) {
            return client.name(window).starts_with(title);
        });
    }

    // The alerts about the settings once one is up, watched a while longer: a second one that
    // follows is counted too.
    std::size_t settingsAlertsShown() const {
        std::set<XValue> alerts;
        const auto collect = [&] {
            for (const char* title : {"AlertBox", "Settings reset", "Settings not read"})
                for (const XValue window : windowsTitled(title)) alerts.insert(window);
            return !alerts.empty();
        };
        EXPECT_TRUE(eventually(collect, kStartTimeout))
            << "no alert among" << describeProgramWindows();
        eventually([&] { return collect() && false; }, milliseconds(2000));
        return alerts.size();
    }

    std::optional<desktop::Density> density_;
    Frame size_{0, 0, 1280, 800};
    desktop::XvfbServer server{
        density_ ? density_->screenSize()
                 : std::to_string(size_.width) + "x" + std::to_string(size_.height),
        density_ ? std::optional<int>(density_->dpi) : std::nullopt};
    desktop::PrivateSession session;
    desktop::ScopedEnvironment environment;
    DesktopClient client;
    std::unique_ptr<ChildProcess> windowManager;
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
    EXPECT_TRUE(eventually([&] { return trayIcons().size() == kStatusIcons; }, kStartTimeout));
}

// What every screen reader script below starts with: the nodes of a tree in order, and the
// application of one process on the accessibility bus, or None while it is not there.
const std::string atspiPrelude = R"(
import sys, time, gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
def nodes(node, depth=0):
    yield node
    if depth < 14:
        for i in range(min(node.get_child_count(), 400)):
            child = node.get_child_at_index(i)
            if child is not None:
                yield from nodes(child, depth + 1)
def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        candidate = desktop.get_child_at_index(i)
        if candidate is not None and candidate.get_process_id() == pid:
            return candidate
    return None
)";

// A screen reader's view of one process: the names of everything its application shows on the
// accessibility bus, one a line, or nothing while the process is not among the applications.
const std::string accessibleNamesScript = atspiPrelude + R"(
found = application(int(sys.argv[1]))
for node in nodes(found) if found else []:
    if node.get_name():
        print(node.get_name())
)";

std::set<std::string> accessibleNamesOf(pid_t process) {
    ChildProcess reader({"/usr/bin/python3", "-c", accessibleNamesScript, std::to_string(process)},
                        ChildProcess::Output::Pipe);
    std::set<std::string> names;
    for (std::string line; !(line = reader.readLine(milliseconds(5000))).empty();)
        names.insert(line);
    return names;
}

// A user of speech over hears the program: it is among the bus's applications, and its
// toolbar's buttons, images only on screen, are named in the interface language.
TEST_F(ProgramTest, TheProgramIsOnTheAccessibilityBusWithItsToolbarButtonsNamed) {
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    // The English texts of the buttons.
    const std::set<std::string> buttons{"Hands-free Mode", "X Y Mouse",   "Radar Mouse",
                                        "Voice Control",   "Speech Over", "Keyboard",
                                        "Setting",         "Help",        "Close App"};
    std::set<std::string> names;
    const bool named = eventually(
        [&] {
            names = accessibleNamesOf(program->pid());
            return std::includes(names.begin(), names.end(), buttons.begin(), buttons.end());
        },
        milliseconds(10000));
    std::string heard;
    for (const auto& name : names) heard += " \"" + name + "\"";
    EXPECT_TRUE(named) << "a screen reader hears:" << heard;
}

// Every control a screen reader's user can press in the program, one a line as "role<TAB>name"
// (the name may be empty), or nothing while the process is not among the bus's applications.
const std::string pressableControlsScript = atspiPrelude + R"(
pressable = {Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX,
             Atspi.Role.RADIO_BUTTON}
found = application(int(sys.argv[1]))
for node in nodes(found) if found else []:
    if node.get_role() in pressable:
        print(node.get_role_name() + "\t" + (node.get_name() or ""))
print("end", flush=True)
)";

struct PressableControl {
    std::string role;
    std::string name;
};

std::vector<PressableControl> pressableControlsOf(pid_t process) {
    ChildProcess reader(
        {"/usr/bin/python3", "-c", pressableControlsScript, std::to_string(process)},
        ChildProcess::Output::Pipe);
    std::vector<PressableControl> controls;
    for (std::string line;
         (line = reader.readLine(milliseconds(10000))) != "end" && !line.empty();) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            controls.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return controls;
}

// A screen reader's user pressing the program's buttons by their names, one after the other,
// each as soon as it is shown; prints each name pressed.
const std::string pressByNameScript = atspiPrelude + R"(
def button(pid, name):
    found = application(pid)
    for node in nodes(found) if found else []:
        if (node.get_name() == name and node.get_action_iface() is not None and
                node.get_state_set().contains(Atspi.StateType.SHOWING)):
            return node
    return None
for name in sys.argv[2:]:
    deadline = time.time() + 10
    pressed = None
    while pressed is None and time.time() < deadline:
        pressed = button(int(sys.argv[1]), name)
        if pressed is None:
            time.sleep(0.3)
    if pressed is None:
        break
    try:
        pressed.do_action(0)
    except Exception:
        pass
    print(name, flush=True)
)";

// The store the program opens, and its alert windows (by class name, or by the alert's title).
std::filesystem::path storeFile(const desktop::PrivateSession& session) {
    return session.dataHome() / "corvane-accessibility" / "ROReduvudIvu.sqlite";
}

std::string contentsOf(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files moved aside beside `file`.
std::vector<std::filesystem::path> movedAside(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
            found.push_back(entry.path());
    return found;
}

TEST_F(ProgramTest, DamagedSettingsAreMovedAsideAndTheResetIsToldInOneAlert) {
    struct Damaged {
        std::filesystem::path file;
        std::string bytes;
    };
    const Damaged files[] = {
        {storeFile(session), "not a database, and kept byte for byte"},
        {session.configHome() / "corvane-accessibility" / "corvane-accessibility.json",
         "[\"isAppLanguageSetUpComplete\", true"},
    };
    for (const auto& damaged : files) {
        std::filesystem::create_directories(damaged.file.parent_path());
        std::ofstream(damaged.file) << damaged.bytes;
    }
    startProgram();
    ASSERT_TRUE(eventually([&] { return !toolbarWindows().empty(); }, kStartTimeout))
        << "the program did not start:" << describeProgramWindows();
    EXPECT_EQ(settingsAlertsShown(), 1u);

    for (const auto& damaged : files) {
        SCOPED_TRACE(damaged.file.string());
        const auto aside = movedAside(damaged.file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(contentsOf(aside.front()), damaged.bytes);
    }
}

// One table of the store cannot be read: only its settings start anew, the others stay the
// user's, and the file stays where it is with the old table kept inside it.
TEST_F(ProgramTest, AStoreWithOneDamagedTableKeepsTheOthers) {
    changeStoredRecord<GeneralModel>([](auto& general) { general.xyToolbar = false; });
    {
        SQLite::Database db(storeFile(session).string(), SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE \"MouseModelXY\"");
        db.exec("CREATE TABLE \"MouseModelXY\" (pause REAL, vertical INTEGER)");
        db.exec("INSERT INTO \"MouseModelXY\" VALUES (2.5, 5)");
    }
    startProgram();
    ASSERT_TRUE(eventually([&] { return !toolbarWindows().empty(); }, kStartTimeout))
        << "the program did not start:" << describeProgramWindows();
    EXPECT_EQ(settingsAlertsShown(), 1u);
    // The general settings are the user's: the XY mode's icon stays out of the tray.
    EXPECT_TRUE(eventually([&] { return trayIcons().size() == kStatusIcons - 1; }, kStartTimeout))
        << trayIcons().size() << " icons embedded";
    EXPECT_TRUE(movedAside(storeFile(session)).empty());
    ASSERT_TRUE(program->stop()) << "the program ended before the test did";
    program.reset();

    SQLite::Database db(storeFile(session).string());
    SQLite::Statement aside(
        db, "SELECT name FROM sqlite_master WHERE name LIKE 'MouseModelXY.damaged-%'");
    ASSERT_TRUE(aside.executeStep()) << "the unreadable table was not kept";
    EXPECT_EQ(
        db.execAndGet("SELECT count(*) FROM \"" + aside.getColumn(0).getString() + "\"").getInt(),
        1);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM \"MouseModelXY\" WHERE id > 0").getInt(), 1)
        << "the XY settings did not start anew";
}

TEST_F(ProgramTest, SessionEndQuitsWithoutAskingWhenTheStoreIsReadOnly) {
    const auto store = storeFile(session);
    {
        // Every table, no record: the program's first saves already fail.
        platform::SqliteSettingsStore tables(store.parent_path(), fakes::programDataModel(),
                                             &makeRecord);
        tables.setUp("ROReduvudIvu");
    }
    fakes::ReadOnlyFile readOnly(store);
    ASSERT_TRUE(readOnly.refusesWriters());
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        std::filesystem::remove(logFile());
        startProgram();
        ASSERT_TRUE(eventually([&] { return !toolbarWindows().empty(); }, kStartTimeout))
            << "the program did not start:" << describeProgramWindows();
        EXPECT_TRUE(eventually(
            [&] {
                return !windowsTitled("AlertBox").empty() ||
                       !windowsTitled("Settings not saved").empty();
            },
            kStartTimeout))
            << "the failed save was not told:" << describeProgramWindows();

        ASSERT_EQ(::kill(program->pid(), signal), 0);
        const auto asked = Clock::now();
        // A bound on a hang, not a speed target: the quit waits for nothing.
        const auto status = program->wait(milliseconds(10000));
        ASSERT_TRUE(status) << "the quit waits for an answer";
        std::cout << "The quit took "
                  << std::chrono::duration_cast<milliseconds>(Clock::now() - asked).count()
                  << " ms\n";
        EXPECT_EQ(*status, 0);
        program.reset();
        EXPECT_NE(contentsOf(logFile()).find("could not be saved"), std::string::npos);
    }
    EXPECT_TRUE(readOnly.refusesWriters());
}

// Started on the user's French with no layout saved, the keyboard takes French. The program
// adds the US layout while it runs; every way it stops, a screen lock too, leaves the user's
// layouts and group as they were.
TEST_F(ProgramTest, TheUsersLayoutIsMatchedAndLeftAsItWasAtEveryStop) {
    writePreferences("{\"isAppLanguageSetUpComplete\": true}");
    changeStoredRecord<SettingsKeyboardModal>([](auto& keyboard) { keyboard.layoutBtnTag = 0; });
    const auto screenSaver = [](bool active) {
        ChildProcess signal({"dbus-send", "--session", "--type=signal",
                             "/org/freedesktop/ScreenSaver",
                             "org.freedesktop.ScreenSaver.ActiveChanged",
                             active ? "boolean:true" : "boolean:false"});
        signal.wait(milliseconds(5000));
    };
    const auto usersLayouts = [&] {
        return client.keyboardLayouts() == "dk,fr" && client.keyboardGroup() == 1;
    };
    struct Stop {
        const char* name;
        int signal;  // 0: the screen locks
        int status;
    };
    for (const Stop& stop :
         {Stop{"SIGTERM", SIGTERM, 0}, Stop{"SIGINT", SIGINT, 0}, Stop{"SIGHUP", SIGHUP, 0},
          Stop{"a crash", SIGSEGV, 128 + SIGSEGV}, Stop{"an abort", SIGABRT, 128 + SIGABRT},
          Stop{"the screen lock", 0, 0}}) {
        SCOPED_TRACE(stop.name);
        ChildProcess({"setxkbmap", "-layout", "dk,fr"}).wait(milliseconds(5000));
        XkbLockGroup(client.connection(), XkbUseCoreKbd, 1);
        XSync(client.connection(), False);
        ASSERT_TRUE(eventually(usersLayouts, milliseconds(2000)));
        startProgram();
        ASSERT_TRUE(eventually(
            [&] { return client.keyboardLayouts() == "dk,fr,us" && client.keyboardGroup() == 2; },
            kStartTimeout))
            << client.keyboardLayouts() << " " << client.keyboardGroup();
        if (stop.signal == 0) {
            screenSaver(true);
            EXPECT_TRUE(eventually(usersLayouts, kStartTimeout)) << client.keyboardLayouts();
            screenSaver(false);
            EXPECT_TRUE(eventually(
                [&] {
                    return client.keyboardLayouts() == "dk,fr,us" && client.keyboardGroup() == 2;
                },
                kStartTimeout))
                << "unlocked, the program takes the US layout again";
        }
        ASSERT_EQ(::kill(program->pid(), stop.signal ? stop.signal : SIGTERM), 0);
        EXPECT_EQ(program->wait(kStartTimeout), stop.status);
        // What finishes the restore outlives the program: the test ends it only then.
        EXPECT_TRUE(eventually(usersLayouts, kStartTimeout))
            << client.keyboardLayouts() << " " << client.keyboardGroup();
        program.reset();
    }
    platform::SqliteSettingsStore store(session.dataHome() / "corvane-accessibility",
                                        fakes::programDataModel(), &makeRecord);
    store.setUp("ROReduvudIvu");
    EXPECT_EQ(platform::currentRecord<SettingsKeyboardModal>(store)->layoutBtnTag.get(), 104);
}

TEST_F(ProgramTest, ClickOfAnotherClientShowsTheRingAtItAndPassesThroughToTheWindowThere) {
    clicksShowTheRingAtThemAndPassThrough();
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

TEST_F(ProgramTest, ControlWithAnotherModifierStopsThePointerModeAndNeverReachesApplications) {
    controlWithAnotherModifierStopsEachPointerMode();
}

// OpenCV and what its modules pull in come only with the camera module, when a camera mode
// first starts.
TEST_F(ProgramTest, TheIdleProgramMapsNoOpenCvNorDoesAHandsFreeStartWithoutACamera) {
    startProgram();
    ASSERT_TRUE(eventually([&] { return trayIcons().size() == kStatusIcons; }, kStartTimeout));
    EXPECT_FALSE(programMaps("libopencv"));
    EXPECT_FALSE(programMaps("libcorvane_camera"));
    ASSERT_TRUE(program->stop());
    program.reset();

    // Xvfb has no camera: the start says so and leaves the module unloaded.
    saveMouseModeForStart(kHandsFreeMouseMode);
    startProgram();
    EXPECT_TRUE(eventually(
        [&] { return programOutput().find("No camera is connected") != std::string::npos; },
        kStartTimeout))
        << programOutput();
    EXPECT_FALSE(programMaps("libcorvane_camera"));
    EXPECT_FALSE(programMaps("libopencv"));
}

// With the focus on the pointer's window (the server's default), the keys go to the program's
// own window under the pointer, which its local monitor watches.
TEST_F(ProgramTest, ControlWStopsThePointerModeAlsoWhenTheKeysGoToTheProgramsWindow) {
    saveMouseModeForStart(kXYMouseMode);
    startProgram();
    ASSERT_TRUE(
        eventually([&] { return windowsTitled("XYModeWindow").size() == 1; }, kStartTimeout))
        << "the saved XY mode did not start:" << describeProgramWindows();
    ASSERT_TRUE(eventually([&] { return client.keyGrabbedElsewhere("w", ControlMask); },
                           milliseconds(2000)));
    const auto window = client.rootFrame(windowsTitled("XYModeWindow").front());
    ASSERT_TRUE(window);
    client.move(window->x + window->width / 2, window->y + window->height / 2);
    client.key("Control_L", true);
    client.key("w", true);
    client.key("w", false);
    client.key("Control_L", false);
    EXPECT_TRUE(
        eventually([&] { return windowsTitled("XYModeWindow").empty(); }, milliseconds(1000)))
        << "Control-W did not stop the XY mode with the keys going to a window of the program";
}

// The toolbar shown at the start, before the tray has taken the icons in, also ends up under
// its icon: it never opens elsewhere later. Clicks in another application and on its own
// background leave it up; its icon closes it.
TEST_F(ProgramTest, TheToolbarStaysUntilItsIconClosesItAndReopensWhollyOnScreenInOnePlace) {
    desktop::PeerWindow peer(100, 300, 400, 300);
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    std::optional<Frame> atStart;
    EXPECT_TRUE(eventually(
        [&] {
            atStart = client.rootFrame(toolbarWindows().front());
            return atStart && underTheIcon(*atStart);
        },
        milliseconds(2000)))
        << (atStart ? describe(*atStart) : "no toolbar");
    ASSERT_TRUE(atStart);
    EXPECT_TRUE(onScreen(*atStart)) << describe(*atStart);

    for (int reopen = 1; reopen <= 3; ++reopen) {
        SCOPED_TRACE("reopen " + std::to_string(reopen));
        // On the peer, outside the toolbar, and on the toolbar's background.
        EXPECT_TRUE(toolbarStaysThroughClicksAt({{250, 450}, toolbarBackground()}))
            << "a click closed the toolbar";
        ASSERT_TRUE(closeToolbarFromTheIcon()) << "the icon did not close the toolbar";
        const auto frame = openToolbarFromTheIcon();
        ASSERT_TRUE(frame) << "the status icon did not open the toolbar";
        EXPECT_TRUE(onScreen(*frame)) << describe(*frame);
        EXPECT_GE(frame->width, kToolbarButtons * kToolbarImage);
        EXPECT_EQ(frame->x, atStart->x);
        EXPECT_EQ(frame->y, atStart->y);
    }

    // The keyboard from its status icon, with no click on a text field before it.
    const auto keyboardIcon = iconFrame(false);
    ASSERT_TRUE(keyboardIcon);
    client.click(keyboardIcon->x + keyboardIcon->width / 2,
                 keyboardIcon->y + keyboardIcon->height / 2);
    const auto keyboard = shownKeyboardFrame();
    ASSERT_TRUE(keyboard) << describeProgramWindows();
    EXPECT_TRUE(onScreen(*keyboard)) << describe(*keyboard);
}

TEST_F(ProgramTest, TheFocusedApplicationKeepsTheFocusAndEveryKeyWhileTheToolbarComesAndGoes) {
    desktop::PeerWindow peer(100, 300, 400, 300);
    ASSERT_TRUE(peer.focus());
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();

    hoverAcross(toolbarFrame());
    ASSERT_TRUE(closeToolbarFromTheIcon());
    ASSERT_TRUE(openToolbarFromTheIcon());
    hoverAcross(toolbarFrame());
    ASSERT_TRUE(closeToolbarFromTheIcon());

    EXPECT_EQ(client.inputFocus(), peer.window()) << "the focus left the user's application";
    for (const XValue window :
         programWindows([](XValue, const desktop::WindowState&) { return true; })) {
        EXPECT_NE(client.acceptsInputHint(window), std::optional<bool>(true))
            << "\"" << client.name(window) << "\" asks for the focus";
    }

    // A password typed now goes to the application, and nowhere else.
    const std::string secret = "hunter";
    peer.clear();
    for (const char c : secret) {
        const char name[] = {c, 0};
        client.key(name, true);
        client.key(name, false);
    }
    ASSERT_TRUE(peer.waitFor([&] { return peer.keyPresses().size() == secret.size(); },
                             milliseconds(2000)));
    std::string typed;
    for (const auto& key : peer.keyPresses()) typed += key.text;
    EXPECT_EQ(typed, secret);

    EXPECT_TRUE(program->stop());
    const std::string output = programOutput();
    EXPECT_EQ(output.find(secret), std::string::npos) << output;
    for (const char c : secret) {
        // Neither the characters nor their key numbers, one a line as they used to be logged.
        const std::string keysym = std::to_string(static_cast<unsigned char>(c));
        EXPECT_EQ(output.find("\n" + keysym + "\n"), std::string::npos) << keysym;
    }
    program.reset();
}

// With Control let go first, as `xdotool key ctrl+w` does, or last.
TEST_F(ProgramTest, ControlWStopsThePointerModeOnThePressOfWWhicheverKeyIsLetGoFirst) {
    saveMouseModeForStart(kXYMouseMode);
    desktop::PeerWindow peer(100, 300, 400, 300);
    startProgram();
    ASSERT_TRUE(eventually([&] { return trayIcons().size() == kStatusIcons; }, kStartTimeout));
    ASSERT_TRUE(peer.focus());
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> keys;
    };
    const Case cases[] = {
        {"Control first", {{"Control_L", true}, {"w", true}, {"Control_L", false}, {"w", false}}},
        {"W first", {{"Control_L", true}, {"w", true}, {"w", false}, {"Control_L", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (windowsTitled("XYModeWindow").empty()) {
            // The XY icon is the second one put into the tray.
            auto icons = trayIcons();
            ASSERT_GE(icons.size(), 2u);
            std::sort(icons.begin(), icons.end());
            const auto xy = client.rootFrame(icons[1]);
            ASSERT_TRUE(xy);
            client.click(xy->x + xy->width / 2, xy->y + xy->height / 2);
        }
        ASSERT_TRUE(
            eventually([&] { return windowsTitled("XYModeWindow").size() == 1; }, kStartTimeout))
            << describeProgramWindows();
        ASSERT_TRUE(eventually([&] { return client.keyGrabbedElsewhere("w", ControlMask); },
                               milliseconds(2000)));
        for (const auto& [key, press] : c.keys) client.key(key, press);
        EXPECT_TRUE(
            eventually([&] { return windowsTitled("XYModeWindow").empty(); }, milliseconds(1000)))
            << "Control-W did not stop the XY mode";
    }
}

// No status area on the desktop: the user is told, the toolbar stays reachable, and a tray
// that starts later gets the icons.
class ProgramWithoutTrayTest : public ProgramTest {
  protected:
    bool trayAtStart() const override { return false; }
};

TEST_F(ProgramWithoutTrayTest, SaysSoKeepsTheToolbarOnScreenAndFillsATrayThatComesLater) {
    desktop::PeerWindow peer(100, 300, 400, 300);
    startProgram();
    ASSERT_TRUE(eventually([&] { return toolbarShown(); }, kStartTimeout))
        << describeProgramWindows();
    const auto frame = client.rootFrame(toolbarWindows().front());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(onScreen(*frame)) << describe(*frame);
    EXPECT_TRUE(eventually(
        [&] { return programOutput().find("No status area was found") != std::string::npos; },
        kStartTimeout))
        << programOutput();
    // The alert: a window of its own beside the toolbar and the click ring's.
    EXPECT_TRUE(eventually(
        [&] {
            return !programWindows([&](XValue window, const desktop::WindowState& s) {
                        return !s.overrideRedirect && s.frame.height > 2 * kToolbarImage &&
                               s.frame != screen();
                    }).empty();
        },
        kStartTimeout))
        << "no alert among" << describeProgramWindows();

    client.click(250, 450);
    std::this_thread::sleep_for(milliseconds(300));  // time for a close that must not come
    EXPECT_TRUE(toolbarShown()) << "the toolbar closed with no icon to open it again";

    startTray();
    EXPECT_TRUE(eventually([&] { return trayIcons().size() == kStatusIcons; }, kStartTimeout))
        << trayIcons().size() << " icons embedded";
    // The icons are embedded over Qt's connection, while the program hears of the tray over its
    // own: a close in between still finds no tray, so the user clicks again.
    EXPECT_TRUE(eventually([&] { return closeToolbarFromTheIcon(); }, milliseconds(5000)))
        << "with the tray its icon does not close the toolbar";
    const auto reopened = openToolbarFromTheIcon();
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(onScreen(*reopened)) << describe(*reopened);
}

// With or without a window manager.
class ProgramWithAccessibilityOffTest : public ProgramTest,
                                        public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) ASSERT_NO_FATAL_FAILURE(startWindowManager());
        ProgramTest::SetUp();
    }
    bool accessibilityAtStart() const override { return false; }
};

// The alert's OK button on the screen, "x y w h", as a screen reader finds it.
const std::string okButtonScript = atspiPrelude + R"(
found = application(int(sys.argv[1]))
for node in nodes(found) if found else []:
    if node.get_role_name() == "push button" and node.get_name() == "OK":
        e = node.get_extents(Atspi.CoordType.SCREEN)
        print(e.x, e.y, e.width, e.height, flush=True)
        break
)";

// A user of one switch, or of a rest, can answer no prompt: with the desktop's accessibility
// support off the program turns it on itself, starts the saved XY mode with its icons, and says
// so in an alert, which the mode's clicks close.
TEST_P(ProgramWithAccessibilityOffTest, TurnsItOnStartsTheSavedModeAndSaysSo) {
    saveMouseModeForStart(kXYMouseMode);
    startProgram();
    ASSERT_TRUE(
        eventually([&] { return windowsTitled("XYModeWindow").size() == 1; }, kStartTimeout))
        << describeProgramWindows();
    EXPECT_TRUE(windowsTitled("Corvane Accessibility").empty()) << "a prompt is up";
    EXPECT_TRUE(eventually([&] { return alertShown("Accessibility turned on"); }, kStartTimeout))
        << describeProgramWindows();
    ChildProcess status(
        {"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status", "string:IsEnabled"},
        ChildProcess::Output::Pipe);
    std::string reply;
    for (std::string line; !(line = status.readLine(milliseconds(5000))).empty();) reply += line;
    EXPECT_NE(reply.find("boolean true"), std::string::npos) << reply;
    EXPECT_EQ(trayIcons().size(), kStatusIcons);

    // The switch's presses, with the pointer resting on the alert as it falls at the start in
    // the middle of the screen: when the red bar crosses the OK button's row, then its column.
    ChildProcess reader({"/usr/bin/python3", "-c", okButtonScript, std::to_string(program->pid())},
                        ChildProcess::Output::Pipe);
    Frame ok;
    std::istringstream(reader.readLine(milliseconds(10000))) >> ok.x >> ok.y >> ok.width >>
        ok.height;
    ASSERT_GT(ok.width, 0) << "no OK button on the bus";
    const auto alert = client.rootFrame(windowsTitled("Accessibility turned on").front());
    ASSERT_TRUE(alert);
    const int restX = alert->x + alert->width / 2;
    const int restY = alert->y + alert->height / 4;
    client.move(restX, restY);
    const auto red = [&](int x, int y) {
        const unsigned long colour = client.screenPixel(x, y);
        return (colour >> 16) > 0xc0 && ((colour >> 8) & 0xff) < 0x60 && (colour & 0xff) < 0x60;
    };
    const int okX = ok.x + ok.width / 2;
    const int okY = ok.y + ok.height / 2;
    for (const auto& [x, y] :
         {std::pair{screen().width - 3, okY}, std::pair{okX, screen().height - 3}}) {
        ASSERT_TRUE(eventually([&] { return red(x, y); }, milliseconds(30000)))
            << "no bar at " << x << ", " << y;
        client.click(restX, restY);
    }
    EXPECT_TRUE(
        eventually([&] { return !alertShown("Accessibility turned on"); }, milliseconds(3000)))
        << "the alert stays";
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ProgramWithAccessibilityOffTest,
                         ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

// The same under a window manager, which gives the focus to the windows it is asked to.
class ProgramUnderWindowManagerTest : public ProgramTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startWindowManager());
        ProgramTest::SetUp();
    }
};

TEST_F(ProgramUnderWindowManagerTest,
       ControlWithAnotherModifierStopsThePointerModeAndNeverReachesApplications) {
    controlWithAnotherModifierStopsEachPointerMode();
}

TEST_F(ProgramUnderWindowManagerTest, TheToolbarTakesNoFocusAndLiesOnTheScreen) {
    desktop::PeerWindow peer(100, 300, 400, 300);
    ASSERT_TRUE(peer.focus());
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    for (int reopen = 0; reopen < 2; ++reopen) {
        SCOPED_TRACE("reopen " + std::to_string(reopen));
        const auto toolbars = toolbarWindows();
        ASSERT_FALSE(toolbars.empty());
        const auto frame = client.rootFrame(toolbars.front());
        ASSERT_TRUE(frame);
        EXPECT_TRUE(onScreen(*frame)) << describe(*frame);
        hoverAcross(*frame);
        EXPECT_TRUE(toolbarStaysThroughClicksAt({{250, 450}, toolbarBackground()}));
        ASSERT_TRUE(closeToolbarFromTheIcon());
        EXPECT_EQ(client.inputFocus(), peer.window()) << "the focus left the user's application";
        ASSERT_TRUE(openToolbarFromTheIcon());
    }
}

// The toolbar stays on top at the screen's top: the settings window, title bar and close
// button included, opens below it.
TEST_F(ProgramUnderWindowManagerTest, TheSettingsWindowAndItsTitleBarLieClearOfTheToolbar) {
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const Frame toolbar = toolbarFrame();
    // The settings button is the seventh of the toolbar's nine, 130 points apart about its
    // middle.
    client.click(toolbar.x + toolbar.width / 2 + 2 * 130, toolbar.y + toolbar.height / 2);
    std::optional<Frame> outer;
    ASSERT_TRUE(eventually(
        [&] {
            const auto windows = windowsTitled("Setting");
            if (windows.empty()) return false;
            outer = outerFrame(windows.front());
            return outer.has_value() && outer->height > client.rootFrame(windows.front())->height;
        },
        kStartTimeout))
        << describeProgramWindows();
    EXPECT_GE(outer->y, toolbar.y + toolbar.height)
        << "settings " << describe(*outer) << ", toolbar " << describe(toolbar);
    EXPECT_TRUE(onScreen(*outer)) << describe(*outer);
}

// Where a shown control of the program is on the screen, by its name: "x y width height".
const std::string controlFrameScript = atspiPrelude + R"(
found = application(int(sys.argv[1]))
for node in nodes(found) if found else []:
    if node.get_name() == sys.argv[2] and node.get_state_set().contains(Atspi.StateType.SHOWING):
        e = node.get_extents(Atspi.CoordType.SCREEN)
        print(e.x, e.y, e.width, e.height, flush=True)
        break
)";

std::optional<Frame> controlFrame(pid_t program, const std::string& name) {
    ChildProcess reader(
        {"/usr/bin/python3", "-c", controlFrameScript, std::to_string(program), name},
        ChildProcess::Output::Pipe);
    std::istringstream line(reader.readLine(kStartTimeout));
    Frame frame;
    if (!(line >> frame.x >> frame.y >> frame.width >> frame.height)) return std::nullopt;
    return frame;
}

// A click on the middle of a shown control of the program, found where a screen reader finds
// it, a double-click time after any click before it.
void clickControl(DesktopClient& client, pid_t program, const char* name) {
    std::this_thread::sleep_for(kDoubleClickTime);
    const auto control = controlFrame(program, name);
    ASSERT_TRUE(control) << name;
    client.click(control->x + control->width / 2, control->y + control->height / 2);
}

// Xvfb has no camera: a hands-free start from the toolbar says so and leaves every other window
// as it was, the toolbar, the settings, the grid and the cross bars.
TEST_F(ProgramTest, AHandsFreeStartWithoutACameraLeavesEveryOtherWindowAsItWas) {
    changeStoredRecord<StandardMouseModel>([](auto& standard) {
        standard.gridVisible = 1;
        standard.xyBar = 1;
    });
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const auto press = [&](const char* name) { clickControl(client, program->pid(), name); };
    ASSERT_NO_FATAL_FAILURE(press("Setting"));
    ASSERT_TRUE(eventually([&] { return settingsShown(); }, kStartTimeout))
        << describeProgramWindows();
    const auto shownBefore = [&] {
        std::vector<XValue> windows = toolbarWindows();
        for (const char* title : {"Setting", "Grid Window", "XY Bar Window"})
            for (const XValue window : windowsTitledFrom(title)) windows.push_back(window);
        std::sort(windows.begin(), windows.end());
        return windows;
    };
    const auto before = shownBefore();
    ASSERT_EQ(before.size(), 4u) << describeProgramWindows();

    ASSERT_NO_FATAL_FAILURE(press("Hands-free Mode"));
    ASSERT_TRUE(eventually([&] { return alertShown("Hands-free Mode"); }, kStartTimeout))
        << describeProgramWindows();
    EXPECT_NE(programOutput().find("No camera is connected"), std::string::npos);
    std::this_thread::sleep_for(milliseconds(500));  // time for a close that must not come
    EXPECT_EQ(shownBefore(), before) << describeProgramWindows();
}

// A dwell user, who only moves the pointer and never presses a button, starts each scanning mode
// by resting on its toolbar button, stops it by resting on its status icon, and is back to
// clicking by rests.
void ProgramTest::dwellAloneStartsAndStopsEachScanningMode() {
    struct Case {
        const char* button;  // the toolbar's, by its name
        const char* window;
        std::size_t icon;  // in the tray's order: the toolbar's icon first
    };
    const Case cases[] = {{"X Y Mouse", "XYModeWindow", 1}, {"Radar Mouse", "Rotating View", 2}};
    desktop::PeerWindow peer(100, 300, 400, 300);
    changeStoredRecord<StandardMouseModel>([](auto& mouse) { mouse.autoClick = 1; });
    changeStoredRecord<ClickOptionModel>([](auto& options) { options.dwellClick = 1.0; });
    writePreferences("{\"isAppLanguageSetUpComplete\": true}");
    const auto centre = [](const Frame& f) {
        return std::pair{f.x + f.width / 2, f.y + f.height / 2};
    };
    // Two intervals: the check that sees the pointer arrive, and the one that finds it resting.
    const milliseconds rest(2500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        startProgram();
        ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
        const auto button = controlFrame(program->pid(), c.button);
        ASSERT_TRUE(button);
        const auto [buttonX, buttonY] = centre(*button);
        client.move(buttonX, buttonY);
        ASSERT_TRUE(
            eventually([&] { return windowsTitled(c.window).size() == 1; }, rest + kStartTimeout))
            << "the rest on the toolbar started nothing:" << describeProgramWindows();

        auto icons = trayIcons();
        ASSERT_EQ(icons.size(), std::size_t(kStatusIcons));
        std::sort(icons.begin(), icons.end());
        const auto icon = client.rootFrame(icons[c.icon]);
        ASSERT_TRUE(icon);
        const auto [iconX, iconY] = centre(*icon);
        client.move(iconX, iconY);
        ASSERT_TRUE(eventually([&] { return windowsTitled(c.window).empty(); }, 2 * rest))
            << "the rest on the status icon did not stop the mode";
        EXPECT_FALSE(eventually([&] { return !windowsTitled(c.window).empty(); }, rest))
            << "resting on, the pointer started the mode again";

        peer.clear();
        const auto [peerX, peerY] = std::pair{250, 450};
        client.move(peerX, peerY);
        ASSERT_TRUE(peer.waitFor([&] { return !peer.presses().empty(); }, 2 * rest))
            << "no dwell click after the mode";
        EXPECT_EQ(peer.presses().front().rootX, peerX);
        EXPECT_EQ(peer.presses().front().rootY, peerY);
        ASSERT_TRUE(program->stop());
        program.reset();
    }
}

TEST_F(ProgramTest, ADwellUserStartsAndStopsEachScanningModeByRestsAlone) {
    dwellAloneStartsAndStopsEachScanningMode();
}

TEST_F(ProgramUnderWindowManagerTest, ADwellUserStartsAndStopsEachScanningModeByRestsAlone) {
    dwellAloneStartsAndStopsEachScanningMode();
}

// The program's top-level windows that a user works in: neither the full-screen overlays, their
// one-point stand-ins nor the click ring.
bool isWorkWindow(const desktop::WindowState& s, const Frame& screen) {
    return s.frame != screen && s.frame.width > kRingMaxSide + 2 &&
           s.frame.height > kRingMaxSide + 2;
}

bool intersects(const Frame& a, const Frame& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Screens of both sizes, with no window manager and with one that frames the windows.
struct DesktopKind {
    const char* name;
    Frame screen;
    bool windowManager;
};

class ProgramWindowsTest : public ProgramTest, public ::testing::WithParamInterface<DesktopKind> {
  protected:
    ProgramWindowsTest() : ProgramTest(GetParam().screen) {}
    void SetUp() override {
        if (GetParam().windowManager) ASSERT_NO_FATAL_FAILURE(startWindowManager());
        ProgramTest::SetUp();
        withoutBrowser();
        writePreferences("{\"isAppLanguageSetUpComplete\": true}");
    }
};

// The toolbar stays on top at the screen's top. Every other window of the program, opened while
// the toolbar is up or before it opens again from its icon, lies clear of it and on the screen,
// its title bar and close button included: the help, the settings, the keyboard and an alert.
TEST_P(ProgramWindowsTest, NoWindowOfTheProgramLiesUnderTheToolbar) {
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const auto clickOnToolbar = [&](const char* name) {
        clickControl(client, program->pid(), name);
    };
    // The help closes the toolbar; the other windows open from it opened again.
    ASSERT_NO_FATAL_FAILURE(clickOnToolbar("Help"));
    ASSERT_TRUE(eventually([&] { return !windowsTitledFrom("Help").empty(); }, kStartTimeout))
        << describeProgramWindows();
    ASSERT_TRUE(eventually([&] { return !toolbarShown(); }, kStartTimeout));
    ASSERT_TRUE(openToolbarFromTheIcon());
    // Opening the settings closes the keyboard: the keyboard once they are up.
    ASSERT_NO_FATAL_FAILURE(clickOnToolbar("Setting"));
    ASSERT_TRUE(eventually([&] { return settingsShown(); }, kStartTimeout))
        << describeProgramWindows();
    ASSERT_NO_FATAL_FAILURE(openKeyboardFromItsIcon());
    ASSERT_NO_FATAL_FAILURE(clickOnToolbar("Close App"));
    ASSERT_TRUE(eventually([&] { return alertShown("Close App"); }, kStartTimeout))
        << describeProgramWindows();
    for (const char* title : {"Help", "Keyboard"})
        ASSERT_TRUE(eventually([&] { return !windowsTitledFrom(title).empty(); }, kStartTimeout))
            << title << " is not up:" << describeProgramWindows();

    const Frame toolbar = toolbarFrame();
    ASSERT_GT(toolbar.width, 0);
    const auto toolbars = toolbarWindows();
    std::size_t checked = 0;
    for (const XValue window : programWindows(
             [&](XValue, const desktop::WindowState& s) { return isWorkWindow(s, screen()); })) {
        if (std::find(toolbars.begin(), toolbars.end(), window) != toolbars.end()) continue;
        const auto outer = outerFrame(window);
        if (!outer) continue;
        SCOPED_TRACE(client.name(window) + " " + describe(*outer));
        ++checked;
        EXPECT_FALSE(intersects(*outer, toolbar)) << "under the toolbar " << describe(toolbar);
        EXPECT_TRUE(onScreen(*outer));
    }
    EXPECT_GE(checked, 4u) << describeProgramWindows();
}

// The toolbar opens in one place under its icon every time, as the server shows it: from the
// start on, while the tray is still taking the icons in, and after it is closed and opened
// again from its icon.
TEST_P(ProgramWindowsTest, TheToolbarOpensInOnePlaceUnderItsIconEveryTime) {
    startProgram();
    std::set<std::string> seen;
    const auto look = [&] {
        for (const XValue window : toolbarWindows())
            if (const auto frame = client.rootFrame(window)) seen.insert(describe(*frame));
        return false;
    };
    ASSERT_TRUE(eventually([&] { return look(), !seen.empty(); }, kStartTimeout))
        << describeProgramWindows();
    eventually(look, milliseconds(2000));
    ASSERT_EQ(seen.size(), 1u) << *seen.begin() << " then " << *seen.rbegin();
    const Frame atStart = toolbarFrame();
    EXPECT_TRUE(underTheIcon(atStart)) << describe(atStart);
    for (int reopen = 1; reopen <= 2; ++reopen) {
        SCOPED_TRACE("reopen " + std::to_string(reopen));
        ASSERT_TRUE(closeToolbarFromTheIcon());
        const auto frame = openToolbarFromTheIcon();
        ASSERT_TRUE(frame);
        EXPECT_EQ(describe(*frame), describe(atStart));
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProgramWindowsTest,
                         ::testing::Values(DesktopKind{"Small", {0, 0, 1280, 800}, false},
                                           DesktopKind{"SmallFramed", {0, 0, 1280, 800}, true},
                                           DesktopKind{"Large", {0, 0, 1920, 1080}, false},
                                           DesktopKind{"LargeFramed", {0, 0, 1920, 1080}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text of the program's table for a language, the key itself where the table has none.
std::string localised(const std::string& language, const char* key) {
    QFile table(QString("%1/resources/lang/%2.lproj/Localizable.json")
                    .arg(CORVANE_SOURCE_DIR, QString::fromStdString(language)));
    if (!table.open(QIODevice::ReadOnly)) return key;
    const QString text = QJsonDocument::fromJson(table.readAll()).object().value(key).toString();
    return text.isEmpty() ? key : text.toStdString();
}

struct Language {
    const char* code;
    int languageBtnTag;
};

class ProgramInLanguageTest : public ProgramTest, public ::testing::WithParamInterface<Language> {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The store and the preferences agree, as the program leaves them.
        changeStoredRecord<GeneralModel>(
            [](auto& general) { general.languageBtnTag = GetParam().languageBtnTag; });
        writePreferences(std::string("{\"AppleLanguages\": [\"") + GetParam().code +
                         "\"], \"isAppLanguageSetUpComplete\": true}");
    }
};

// A user of speech over hears every button of the program by its text in the interface
// language: the toolbar and the keyboard's keys; no button is
// left without a name. (The status icons are not among them: an icon that the tray embeds is no
// longer a top-level window of the program, and only those are on its accessibility tree.)
TEST_P(ProgramInLanguageTest, EveryButtonAndKeyIsNamedInTheInterfaceLanguage) {
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const std::string language = GetParam().code;
    ASSERT_NO_FATAL_FAILURE(openKeyboardFromItsIcon());

    const char* const expected[] = {
        // The toolbar.
        "Hands-free Mode", "X Y Mouse", "Voice Control", "Setting", "Help", "Close App",
        // Keys whose captions are symbols or icons.
        "caps lock", "shift", "command", "Make the keyboard larger", "Decrease brightness"};
    std::vector<PressableControl> controls;
    const auto named = [&](const std::string& name) {
        return std::any_of(controls.begin(), controls.end(),
                           [&](const auto& control) { return control.name == name; });
    };
    // The texts that the language's own table has.
    std::vector<std::string> names;
    for (const char* key : expected)
        if (localised(language, key) != key || language == "en")
            names.push_back(localised(language, key));
    const bool allHeard = eventually(
        [&] {
            controls = pressableControlsOf(program->pid());
            return std::all_of(names.begin(), names.end(), named);
        },
        milliseconds(15000));
    std::string heard;
    for (const auto& control : controls) heard += " \"" + control.name + "\"";
    EXPECT_TRUE(allHeard) << "a screen reader hears:" << heard;
    for (const auto& name : names) EXPECT_TRUE(named(name)) << name;
    // The keyboard's keys are among them: well over the toolbar's and the bar's buttons.
    EXPECT_GT(controls.size(), 60u) << heard;
    for (const auto& control : controls) EXPECT_NE(control.name, "") << "a " << control.role;
}

// Whether each named control of one process is checked, one a line as "name<TAB>0|1", then
// "end"; nothing while the process is not among the bus's applications.
const std::string checkedStatesScript = atspiPrelude + R"(
found = application(int(sys.argv[1]))
for node in nodes(found) if found else []:
    if node.get_name() in sys.argv[2:]:
        checked = node.get_state_set().contains(Atspi.StateType.CHECKED)
        print(node.get_name() + "\t" + ("1" if checked else "0"))
print("end", flush=True)
)";

// Whether a status icon shows its mode on: on, it is a filled green square.
bool iconShowsOn(const DesktopClient& client, const Frame& icon) {
    const auto pixels = client.screenPixels(icon);
    const auto green = std::count_if(pixels.begin(), pixels.end(), [](unsigned long pixel) {
        const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
        return std::abs(r - 22) < 24 && std::abs(g - 150) < 24 && std::abs(b - 70) < 24;
    });
    return green * 4 > std::ptrdiff_t(pixels.size());
}

// Voice commands were on when the user quit, and now nothing can listen (no sound server, or no
// speech model for French): every sign of voice commands says off, and the alert says in the
// interface language what is wrong and what to do; its OK leads somewhere or says why not.
TEST_P(ProgramInLanguageTest, VoiceThatCannotListenAtStartShowsOffAndTheAlertSaysWhy) {
    const std::string language = GetParam().code;
    changeStoredRecord<VoiceCommandModel>([](auto& voice) { voice.enableVoice = 1; });
    // No sound server answers, wherever the test runs; no desktop's sound settings exist.
    environment.set("PULSE_SERVER", "unix:" + (session.root() / "no-sound").string());
    environment.unset("XDG_CURRENT_DESKTOP");
    startProgram();
    const std::string title = localised(language, "Enable dictation") + "!";
    ASSERT_TRUE(eventually([&] { return !windowsTitled(title).empty(); }, kStartTimeout))
        << describeProgramWindows() << programOutput();

    // French has no speech model; English, also for Hebrew, has no sound server to hear.
    const bool noModel = language == "fr";
    std::string said =
        noModel ? localised(language,
                            "Voice commands cannot listen: there is no speech model for %1. To "
                            "give voice commands in English, choose English as the interface "
                            "language in the settings' General pane. A speech model for %1 can "
                            "be named in the preference \"speechModelFolders\".")
                : localised(language,
                            "Voice commands cannot listen: no sound server runs, so no microphone "
                            "can be heard. Start the desktop's sound server (PipeWire or "
                            "PulseAudio), then turn voice commands on again.") +
                      " " + localised(language, "OK opens the desktop's sound settings.");
    for (std::size_t at; (at = said.find("%1")) != std::string::npos;)
        said.replace(at, 2, localised(language, "French"));
    std::set<std::string> names;
    EXPECT_TRUE(eventually(
        [&] {
            names = accessibleNamesOf(program->pid());
            return names.contains(said);
        },
        milliseconds(10000)))
        << "not said: " << said;

    const std::string voiceButton = localised(language, "Voice Control");
    const auto buttonChecked = [&] {
        ChildProcess reader({"/usr/bin/python3", "-c", checkedStatesScript,
                             std::to_string(program->pid()), voiceButton},
                            ChildProcess::Output::Pipe);
        std::optional<bool> checked;
        for (std::string line;
             (line = reader.readLine(milliseconds(10000))) != "end" && !line.empty();)
            checked = line.back() == '1';
        return checked;
    };
    std::optional<bool> checked;
    ASSERT_TRUE(
        eventually([&] { return (checked = buttonChecked()).has_value(); }, milliseconds(10000)))
        << "no button " << voiceButton;
    EXPECT_FALSE(*checked) << voiceButton << " reads as checked";
    // The voice icon, the fifth in the tray.
    auto icons = trayIcons();
    ASSERT_EQ(icons.size(), std::size_t(kStatusIcons));
    std::sort(icons.begin(), icons.end());
    EXPECT_FALSE(iconShowsOn(client, *client.rootFrame(icons[4]))) << "the voice icon shows on";

    // OK: where the sound settings could help they are tried, and the user hears that this
    // desktop has none; else it closes.
    ChildProcess user({"/usr/bin/python3", "-c", pressByNameScript, std::to_string(program->pid()),
                       localised(language, "OK")},
                      ChildProcess::Output::Pipe);
    std::string pressed;
    while (!(pressed = user.readLine(kStartTimeout)).empty() &&
           pressed != localised(language, "OK"))
        ;
    ASSERT_EQ(pressed, localised(language, "OK"));
    EXPECT_TRUE(eventually([&] { return windowsTitled(title).empty(); }, kStartTimeout));
    const std::string notOpened = localised(language, "Settings not opened");
    const bool told =
        eventually([&] { return !windowsTitled(notOpened).empty(); }, milliseconds(3000));
    EXPECT_EQ(told, !noModel) << describeProgramWindows();
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramInLanguageTest,
                         ::testing::Values(Language{"en", 101}, Language{"fr", 103},
                                           Language{"he", 104}),
                         [](const auto& info) { return std::string(info.param.code); });

// A stand-in screen reader on the path, named as Orca: it ignores SIGTERM, as a reader busy with
// what was typed may, and brings up a speech server of its own, detached from it, as Orca does
// where none runs. Each writes its pid to a file of the session, so the test ends what is left.
class SpeechOverTest : public ProgramTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) ASSERT_NO_FATAL_FAILURE(startWindowManager());
        ProgramTest::SetUp();
        writePreferences("{\"isAppLanguageSetUpComplete\": true}");
        const auto bin = session.root() / "reader-bin";
        std::filesystem::create_directories(bin);
        std::ofstream(bin / "orca") << "#!/bin/sh\ntrap '' TERM\necho $$ >>\"" << readersFile()
                                    << "\"\n(setsid \"" << (bin / "speech-dispatcher").string()
                                    << "\" >/dev/null 2>&1 &)\nwhile :; do sleep 0.2; done\n";
        std::ofstream(bin / "speech-dispatcher")
            << "#!/bin/sh\necho $$ >>\"" << serversFile() << "\"\nwhile :; do sleep 0.2; done\n";
        for (const char* name : {"orca", "speech-dispatcher"})
            std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
        environment.set("PATH", bin.string() + ":" + std::getenv("PATH"));
    }
    void TearDown() override {
        ProgramTest::TearDown();
        for (const auto pid : started(readersFile())) ::kill(pid, SIGKILL);
        for (const auto pid : started(serversFile())) ::kill(pid, SIGKILL);
    }

    std::filesystem::path readersFile() const { return session.root() / "readers"; }
    std::filesystem::path serversFile() const { return session.root() / "servers"; }
    static std::vector<pid_t> started(const std::filesystem::path& file) {
        std::vector<pid_t> pids;
        std::ifstream in(file);
        for (pid_t pid; in >> pid;) pids.push_back(pid);
        return pids;
    }
    // Started by the stand-ins and running still; a zombie has ended.
    static std::vector<pid_t> running(const std::filesystem::path& file) {
        std::vector<pid_t> alive;
        for (const auto pid : started(file)) {
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string fields((std::istreambuf_iterator<char>(stat)), {});
            const auto state = fields.find(") ");
            if (state != std::string::npos && fields[state + 2] != 'Z') alive.push_back(pid);
        }
        return alive;
    }

    // The speech over icon, the sixth in the tray.
    Frame speechIcon() const {
        auto icons = trayIcons();
        std::sort(icons.begin(), icons.end());
        return icons.size() == std::size_t(kStatusIcons)
                   ? client.rootFrame(icons[5]).value_or(Frame{})
                   : Frame{};
    }
    // Clicks the speech over icon until it shows `on`: under load, a click on a tray icon just
    // embedded is at times lost before it reaches the program, and is given once more.
    bool switchSpeechOver(bool on) {
        for (int click = 0; click < 2; ++click) {
            std::this_thread::sleep_for(kDoubleClickTime);
            const auto icon = speechIcon();
            client.click(icon.x + icon.width / 2, icon.y + icon.height / 2);
            if (eventually([&] { return iconShowsOn(client, speechIcon()) == on; },
                           milliseconds(5000)))
                return true;
        }
        return false;
    }
};

// Speech over off from its icon ends the reader the program started, and the speech server it
// brought up, though the reader ignores the request to end; on again starts a reader anew, and
// the icon shows each time what runs. Quitting the program ends them as well.
TEST_P(SpeechOverTest, OffEndsTheStartedReaderAndItsSpeechServerAndOnStartsItAgain) {
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows() << programOutput();
    const auto runs = [&](std::size_t readers, std::size_t servers) {
        return eventually(
            [&] {
                return running(readersFile()).size() == readers &&
                       running(serversFile()).size() == servers;
            },
            milliseconds(10000));
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first on" : "on again");
        ASSERT_TRUE(switchSpeechOver(true));
        ASSERT_TRUE(runs(1, 1)) << "readers " << running(readersFile()).size() << ", servers "
                                << running(serversFile()).size() << "\n"
                                << programOutput();
        EXPECT_EQ(started(readersFile()).size(), std::size_t(round + 1));
        // The reader hears the user type, and goes on reading.
        client.key("a", true);
        client.key("a", false);
        ASSERT_TRUE(switchSpeechOver(false));
        EXPECT_TRUE(runs(0, 0)) << "readers " << running(readersFile()).size() << ", servers "
                                << running(serversFile()).size();
        // Off stays off: the icon follows the reader, which has ended.
        EXPECT_FALSE(iconShowsOn(client, speechIcon()));
    }

    ASSERT_TRUE(switchSpeechOver(true));
    ASSERT_TRUE(runs(1, 1));
    ASSERT_EQ(::kill(program->pid(), SIGTERM), 0);
    const auto status = program->wait(milliseconds(20000));
    ASSERT_TRUE(status) << "SIGTERM did not end the program";
    EXPECT_EQ(*status, 0);
    program.reset();
    EXPECT_TRUE(runs(0, 0)) << "the reader or its speech server outlived the program";
}

INSTANTIATE_TEST_SUITE_P(WindowManager, SpeechOverTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

// The program's tree as a screen reader reads it, one line a thing: "W<TAB>role<TAB>name" for
// each window among the application's children, showing or not ("showing" or "hidden" last),
// then "C<TAB>role<TAB>name<TAB>states<TAB>group<TAB>acts<TAB>value" for each thing it shows,
// where the group is the path of named panels, tab lists and tool bars around it; "end" last.
const std::string screenReaderTreeScript = atspiPrelude + R"(
import warnings
warnings.simplefilter("ignore")
R = Atspi.Role
groups = {R.PANEL, R.PAGE_TAB_LIST, R.TOOL_BAR, R.GROUPING}
found = application(int(sys.argv[1]))
def walk(node, group, depth):
    for i in range(min(node.get_child_count(), 400)):
        child = node.get_child_at_index(i)
        if child is None or not child.get_state_set().contains(Atspi.StateType.SHOWING):
            continue
        s = child.get_state_set()
        states = ",".join(n for n, t in (("checked", Atspi.StateType.CHECKED),
                                         ("pressed", Atspi.StateType.PRESSED),
                                         ("selected", Atspi.StateType.SELECTED)) if s.contains(t))
        action = child.get_action_iface()
        acts = action is not None and action.get_n_actions() > 0
        value = child.get_value_iface()
        shown = "" if value is None else str(value.get_current_value())
        name = child.get_name() or ""
        print("\t".join(["C", child.get_role_name(), name, states, group, str(int(acts)), shown]))
        inner = group + "/" + name if child.get_role() in groups and name else group
        if depth < 14:
            walk(child, inner, depth + 1)
for i in range(found.get_child_count() if found else 0):
    window = found.get_child_at_index(i)
    if window is None:
        continue
    showing = window.get_state_set().contains(Atspi.StateType.SHOWING)
    print("\t".join(["W", window.get_role_name(), window.get_name() or "",
                     "showing" if showing else "hidden"]), flush=True)
    if showing:
        walk(window, "", 0)
print("end", flush=True)
)";

struct ReadThing {
    std::string role;
    std::string name;
    std::string states;
    std::string group;
    bool acts = false;
    std::string value;
    bool has(const std::string& state) const {
        return ("," + states + ",").find("," + state + ",") != std::string::npos;
    }
};

struct ReadWindow {
    std::string role;
    std::string name;
    bool showing = false;
    std::vector<ReadThing> things;
};

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

std::vector<ReadWindow> screenReaderTreeOf(pid_t process) {
    ChildProcess reader({"/usr/bin/python3", "-c", screenReaderTreeScript, std::to_string(process)},
                        ChildProcess::Output::Pipe);
    std::vector<ReadWindow> windows;
    for (std::string line;
         (line = reader.readLine(milliseconds(15000))) != "end" && !line.empty();) {
        const auto fields = splitTabs(line);
        if (fields[0] == "W" && fields.size() == 4)
            windows.push_back({fields[1], fields[2], fields[3] == "showing", {}});
        else if (fields[0] == "C" && fields.size() == 7 && !windows.empty())
            windows.back().things.push_back(
                {fields[1], fields[2], fields[3], fields[4], fields[5] == "1", fields[6]});
    }
    return windows;
}

// What a user can work: every one of them must say what it is.
bool isControl(const std::string& role) {
    static const std::set<std::string> controls{
        "push button", "toggle button", "check box", "radio button", "page tab",  "combo box",
        "spin button", "scroll bar",    "slider",    "menu item",    "list item", "text"};
    return controls.count(role) > 0;
}

// The rules a well-made desktop program's tree keeps, for every window of the program that a
// screen reader finds: a named frame, dialog or alert that shows something; every control
// named; nothing that acts without being a control; no two controls alike in one window; every
// spin button with its value.
void expectWellRead(const std::vector<ReadWindow>& windows) {
    ASSERT_FALSE(windows.empty()) << "the program is not on the accessibility bus";
    for (const auto& window : windows) {
        if (!window.showing) continue;
        SCOPED_TRACE(window.role + " \"" + window.name + "\"");
        EXPECT_TRUE(window.role == "frame" || window.role == "dialog" || window.role == "alert");
        EXPECT_NE(window.name, "");
        EXPECT_TRUE(std::any_of(window.things.begin(), window.things.end(),
                                [](const ReadThing& thing) { return !thing.name.empty(); }))
            << "a window that shows nothing to read";
        std::map<std::string, int> seen;
        for (const auto& thing : window.things) {
            SCOPED_TRACE(thing.role + " \"" + thing.name + "\" in \"" + thing.group + "\"");
            if (isControl(thing.role)) {
                EXPECT_NE(thing.name, "") << "an unnamed control";
                if (thing.role != "list item") ++seen[thing.group + "/" + thing.name];
            } else {
                EXPECT_FALSE(thing.acts) << "it acts but is no control";
            }
            if (thing.role == "spin button") EXPECT_NE(thing.value, "");
        }
        for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name << " more than once";
    }
}

// The windows that a screen reader finds showing, by their role.
std::vector<const ReadWindow*> shownWindows(const std::vector<ReadWindow>& windows,
                                            const std::string& role) {
    std::vector<const ReadWindow*> found;
    for (const auto& window : windows)
        if (window.showing && window.role == role) found.push_back(&window);
    return found;
}

const ReadThing* findThing(const std::vector<ReadWindow>& windows, const std::string& role,
                           const std::string& name) {
    for (const auto& window : windows)
        for (const auto& thing : window.things)
            if (window.showing && thing.role == role && thing.name == name) return &thing;
    return nullptr;
}

// A screen reader's user pressing controls by their role and name, each as soon as it shows;
// prints each one pressed.
const std::string pressControlsScript = atspiPrelude + R"(
import warnings
warnings.simplefilter("ignore")
def control(pid, role, name):
    found = application(pid)
    for node in nodes(found) if found else []:
        if (node.get_name() == name and node.get_role_name() == role and
                node.get_state_set().contains(Atspi.StateType.SHOWING) and
                node.get_action_iface() is not None):
            return node
    return None
arguments = sys.argv[2:]
for role, name in zip(arguments[::2], arguments[1::2]):
    deadline = time.time() + 10
    pressed = None
    while pressed is None and time.time() < deadline:
        pressed = control(int(sys.argv[1]), role, name)
        if pressed is None:
            time.sleep(0.3)
    if pressed is None:
        break
    pressed.do_action(0)
    print(name, flush=True)
)";

struct Expected {
    const char* role;
    const char* key;    // the name's key in the string tables
    const char* state;  // empty: none of checked, pressed and selected
};

struct TreeCase {
    const char* code;
    int languageBtnTag;
    bool windowManager;
};

class ProgramTreeTest : public ProgramTest, public ::testing::WithParamInterface<TreeCase> {
  protected:
    void SetUp() override {
        if (GetParam().windowManager) ASSERT_NO_FATAL_FAILURE(startWindowManager());
        ProgramTest::SetUp();
        changeStoredRecord<GeneralModel>(
            [](auto& general) { general.languageBtnTag = GetParam().languageBtnTag; });
        // The overlays and the dwell clicker's bar up from the start.
        changeStoredRecord<StandardMouseModel>([](auto& mouse) {
            mouse.gridVisible = 1;
            mouse.xyBar = 1;
            mouse.autoClick = 1;
        });
        writePreferences(std::string("{\"AppleLanguages\": [\"") + GetParam().code +
                         "\"], \"isAppLanguageSetUpComplete\": true}");
    }

    std::string text(const char* key) const { return localised(GetParam().code, key); }

    // The toolbar up, opened again from its icon where a window that opened closed it.
    void withToolbar() {
        if (!toolbarShown()) ASSERT_TRUE(openToolbarFromTheIcon()) << describeProgramWindows();
    }

    // Presses the controls, given as role and key of their names, one after the other.
    void press(const std::vector<std::pair<const char*, const char*>>& controls) {
        std::vector<std::string> arguments{"/usr/bin/python3", "-c", pressControlsScript,
                                           std::to_string(program->pid())};
        for (const auto& [role, key] : controls) {
            arguments.push_back(role);
            arguments.push_back(text(key));
        }
        ChildProcess presser(arguments, ChildProcess::Output::Pipe);
        for (const auto& [role, key] : controls)
            ASSERT_EQ(presser.readLine(milliseconds(15000)), text(key))
                << "no " << role << " \"" << text(key) << "\" to press";
    }

    // The tree once every expected control shows in its state, checked by the rules.
    std::vector<ReadWindow> readWhenShown(const std::vector<Expected>& expected) {
        std::vector<ReadWindow> windows;
        std::string missing;
        const bool shown = eventually(
            [&] {
                windows = screenReaderTreeOf(program->pid());
                missing.clear();
                for (const auto& e : expected) {
                    const auto* thing = findThing(windows, e.role, text(e.key));
                    const bool inState =
                        thing && (*e.state ? thing->has(e.state) : thing->states.empty());
                    if (!inState)
                        missing += std::string(" ") + e.role + " \"" + text(e.key) + "\"" +
                                   (thing ? " [" + thing->states + "]" : " absent");
                }
                return missing.empty();
            },
            milliseconds(10000));
        EXPECT_TRUE(shown) << "not as expected:" << missing;
        expectWellRead(windows);
        return windows;
    }
};

// A screen reader's user hears every window of the program for what it is and every control
// with its role and state: the toolbar, the dwell clicker's bar, the keyboard with each
// modifier held, each settings pane with its extra options, an alert, a scanning mode; the
// overlays, which only paint, are not among the windows.
TEST_P(ProgramTreeTest, EveryWindowAndControlIsReadForWhatItIsAndHowItStands) {
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const std::string language = GetParam().code;
    const auto atStart = readWhenShown({
        {"check box", "Handfree Mode", ""},
        {"check box", "Keyboard", ""},
        {"push button", "Help", ""},
        {"push button", "Close App", ""},
    });
    {
        std::set<std::string> names;
        for (const auto& window : atStart)
            if (window.showing) names.insert(window.role + " " + window.name);
        EXPECT_TRUE(names.count("frame " + text("Toolbar")));
        EXPECT_TRUE(names.count("frame " + text("Auto Click")));
        // The toolbar and the dwell clicker's bar; the dwell overlay, the grid, the cross bars
        // and the click ring are not among them.
        EXPECT_EQ(names.size(), 2u);
    }
    // The dwell clicker paused from its bar, as its user would before working the windows with
    // a screen reader: it clicks nothing where the pointer rests.
    ASSERT_NO_FATAL_FAILURE(press({{"check box", "Pause auto-click"}}));
    readWhenShown({{"check box", "Resume auto-click", "checked"}});

    // The keyboard, with each modifier held and let go again.
    ASSERT_NO_FATAL_FAILURE(press({{"check box", "Keyboard"}}));
    const auto keyboard =
        readWhenShown({{"check box", "Keyboard", "checked"}, {"check box", "shift", ""}});
    const auto frames = shownWindows(keyboard, "frame");
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const ReadWindow* frame) {
        return frame->name == text("Keyboard");
    })) << "no keyboard named in the interface language";
    const std::pair<const char*, const char*> modifiers[] = {
        {"shift", "right shift"},
        {"option", "right option"},
        {"control", "control"},
        {"command", "right command"},
    };
    for (const auto& [left, right] : modifiers) {
        SCOPED_TRACE(left);
        ASSERT_NO_FATAL_FAILURE(press({{"check box", left}}));
        readWhenShown({{"check box", left, "checked"}, {"check box", right, "checked"}});
        ASSERT_NO_FATAL_FAILURE(press({{"check box", left}}));
        readWhenShown({{"check box", left, ""}});
    }

    // Each settings pane, its extra options shown, with its chosen options.
    ASSERT_NO_FATAL_FAILURE(withToolbar());
    ASSERT_NO_FATAL_FAILURE(press({{"check box", "Setting"}}));
    const char* const languageTitle = language == "he" ? "עברית" : "English";
    readWhenShown({{"page tab", "General", "selected"},
                   {"radio button", "Standard Mouse", "checked"},
                   {"radio button", "Handfree Mode", ""},
                   {"radio button", languageTitle, "checked"},
                   {"combo box", "Toolbar color", ""}});
    ASSERT_NO_FATAL_FAILURE(press({{"page tab", "Keyboard"}}));
    readWhenShown({{"page tab", "Keyboard", "selected"},
                   {"heading", "Keyboard", ""},
                   {"spin button", "Width (%)", ""},
                   {"radio button", "US", "checked"},
                   {"radio button", "French", ""}});
    ASSERT_NO_FATAL_FAILURE(press({{"page tab", "Mouse"}}));
    readWhenShown({{"heading", "Mouse", ""}, {"page tab", "Standard Mouse", "selected"}});
    ASSERT_NO_FATAL_FAILURE(press({{"check box", "Show more options"}}));
    readWhenShown({{"spin button", "Grid width", ""}, {"combo box", "Grid colour", ""}});
    ASSERT_NO_FATAL_FAILURE(
        press({{"page tab", "Handfree Mode"}, {"check box", "Show more options"}}));
    readWhenShown({{"page tab", "Handfree Mode", "selected"},
                   {"page tab", "Standard Mouse", ""},
                   {"radio button", "Default", "checked"},
                   {"radio button", "Automatic", "checked"},
                   {"radio button", "Manual", ""},
                   {"scroll bar", "Scroll the pane", ""}});
    ASSERT_NO_FATAL_FAILURE(press({{"page tab", "X Y mouse"}, {"check box", "Show more options"}}));
    readWhenShown({{"page tab", "X Y mouse", "selected"}, {"combo box", "Bar colour", ""}});
    ASSERT_NO_FATAL_FAILURE(
        press({{"page tab", "Radar Mouse"}, {"check box", "Show more options"}}));
    readWhenShown({{"page tab", "Radar Mouse", "selected"},
                   {"radio button", "Top left corner", "checked"},
                   {"radio button", "Screen centre", ""}});
    ASSERT_NO_FATAL_FAILURE(
        press({{"page tab", "Click Options"}, {"check box", "Show more options"}}));
    readWhenShown({{"heading", "Click Options", ""},
                   {"spin button", "Dwell timeout before click", ""},
                   {"combo box", "Color", ""}});
    ASSERT_NO_FATAL_FAILURE(
        press({{"page tab", "Screen Reading"}, {"check box", "Show more options"}}));
    readWhenShown({{"page tab", "Screen Reading", "selected"}, {"spin button", "Volume", ""}});
    ASSERT_NO_FATAL_FAILURE(press({{"page tab", "Voice"}}));
    readWhenShown({{"page tab", "Voice", "selected"}});
    ASSERT_NO_FATAL_FAILURE(press({{"check box", "Setting"}}));

    // An alert, answered.
    ASSERT_NO_FATAL_FAILURE(withToolbar());
    ASSERT_NO_FATAL_FAILURE(press({{"push button", "Close App"}}));
    const auto asking = readWhenShown({{"push button", "Cancel", ""}, {"push button", "OK", ""}});
    EXPECT_EQ(shownWindows(asking, "alert").size(), 1u);
    ASSERT_NO_FATAL_FAILURE(press({{"push button", "Cancel"}}));

    // A scanning mode's window only paints.
    ASSERT_NO_FATAL_FAILURE(withToolbar());
    ASSERT_NO_FATAL_FAILURE(press({{"check box", "X Y mouse"}}));
    ASSERT_TRUE(eventually([&] { return !windowsTitled("XYModeWindow").empty(); }, kStartTimeout))
        << describeProgramWindows();
    const auto scanning = screenReaderTreeOf(program->pid());
    expectWellRead(scanning);
    for (const auto& window : scanning)
        EXPECT_FALSE(window.showing && window.name == "XYModeWindow");
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProgramTreeTest,
                         ::testing::Values(TreeCase{"en", 101, false}, TreeCase{"he", 104, true}),
                         [](const auto& info) {
                             return std::string(info.param.code) +
                                    (info.param.windowManager ? "Framed" : "");
                         });

// Where a screen reader finds each window of the program and each thing it shows, in the
// screen's pixels: "W<TAB>name<TAB>x y w h" for a window, then
// "C<TAB>role<TAB>name<TAB>x y w h<TAB>role and name of what the window finds at its centre"
// for each thing in it; "end" last.
const std::string extentsScript = atspiPrelude + R"(
import warnings
warnings.simplefilter("ignore")
S = Atspi.CoordType.SCREEN
def box(node):
    e = node.get_extents(S)
    return e, "%d %d %d %d" % (e.x, e.y, e.width, e.height)
def walk(node, window, depth):
    for i in range(min(node.get_child_count(), 400)):
        child = node.get_child_at_index(i)
        if child is None or not child.get_state_set().contains(Atspi.StateType.SHOWING):
            continue
        e, text = box(child)
        hit = window.get_accessible_at_point(e.x + e.width // 2, e.y + e.height // 2, S)
        found = hit.get_role_name() + "/" + (hit.get_name() or "") if hit else ""
        print("\t".join(["C", child.get_role_name(), child.get_name() or "", text, found]))
        if depth < 14:
            walk(child, window, depth + 1)
found = application(int(sys.argv[1]))
for i in range(found.get_child_count() if found else 0):
    window = found.get_child_at_index(i)
    if window is not None and window.get_state_set().contains(Atspi.StateType.SHOWING):
        print("\t".join(["W", window.get_name() or "", box(window)[1]]), flush=True)
        walk(window, window, 0)
print("end", flush=True)
)";

struct PlacedThing {
    std::string role;
    std::string name;
    Frame extents;
    std::string hit;  // "role/name" of what the window finds at its centre
};

struct PlacedWindow {
    std::string name;
    Frame extents;
    std::vector<PlacedThing> things;
};

Frame frameFrom(const std::string& text) {
    Frame frame;
    std::istringstream(text) >> frame.x >> frame.y >> frame.width >> frame.height;
    return frame;
}

std::vector<PlacedWindow> placedWindowsOf(pid_t process) {
    ChildProcess reader({"/usr/bin/python3", "-c", extentsScript, std::to_string(process)},
                        ChildProcess::Output::Pipe);
    std::vector<PlacedWindow> windows;
    for (std::string line;
         (line = reader.readLine(milliseconds(15000))) != "end" && !line.empty();) {
        const auto fields = splitTabs(line);
        if (fields[0] == "W" && fields.size() == 3)
            windows.push_back({fields[1], frameFrom(fields[2]), {}});
        else if (fields[0] == "C" && fields.size() == 5 && !windows.empty())
            windows.back().things.push_back(
                {fields[1], fields[2], frameFrom(fields[3]), fields[4]});
    }
    return windows;
}

bool within(const Frame& inner, const Frame& outer, int slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool nearlyEqual(const Frame& a, const Frame& b, int slack) {
    return std::abs(a.x - b.x) <= slack && std::abs(a.y - b.y) <= slack &&
           std::abs(a.width - b.width) <= slack && std::abs(a.height - b.height) <= slack;
}

struct PlacementCase {
    desktop::Density density;
    bool windowManager;
};

// The program's windows as a screen reader or a magnifier finds them on a desktop of either
// density.
class ProgramPlacementTest : public ProgramTest,
                             public ::testing::WithParamInterface<PlacementCase> {
  protected:
    ProgramPlacementTest() : ProgramTest(GetParam().density) {}
    void SetUp() override {
        if (GetParam().windowManager) ASSERT_NO_FATAL_FAILURE(startWindowManager());
        ProgramTest::SetUp();
    }

    // A screen reader's user pressing controls, given as role and name, one after the other.
    void press(const std::vector<std::string>& rolesAndNames) {
        std::vector<std::string> arguments{"/usr/bin/python3", "-c", pressControlsScript,
                                           std::to_string(program->pid())};
        arguments.insert(arguments.end(), rolesAndNames.begin(), rolesAndNames.end());
        ChildProcess presser(arguments, ChildProcess::Output::Pipe);
        for (std::size_t i = 1; i < rolesAndNames.size(); i += 2)
            ASSERT_EQ(presser.readLine(milliseconds(15000)), rolesAndNames[i]);
    }

    // Once the windows named are on the bus: each window lies where the server shows one of
    // the program's, and in the named ones some things `checked` picks, each of them within
    // its window and found by the window at its centre.
    void expectPlaced(const std::set<std::string>& wanted,
                      const std::function<bool(const std::string& role)>& checked) {
        std::vector<PlacedWindow> windows;
        ASSERT_TRUE(eventually(
            [&] {
                windows = placedWindowsOf(program->pid());
                std::set<std::string> names;
                for (const auto& window : windows) names.insert(window.name);
                return std::includes(names.begin(), names.end(), wanted.begin(), wanted.end());
            },
            milliseconds(10000)));
        std::vector<Frame> onServer;
        for (const XValue window :
             programWindows([](XValue, const desktop::WindowState&) { return true; }))
            if (const auto frame = client.rootFrame(window)) onServer.push_back(*frame);

        for (const auto& window : windows) {
            SCOPED_TRACE("window \"" + window.name + "\" at " + describe(window.extents));
            EXPECT_TRUE(
                std::any_of(onServer.begin(), onServer.end(),
                            [&](const Frame& f) { return nearlyEqual(f, window.extents, 1); }))
                << "no window of the program lies there on the server:" << describeProgramWindows();
            int seen = 0;
            for (const auto& thing : window.things) {
                if (!checked(thing.role)) continue;
                ++seen;
                SCOPED_TRACE(thing.role + " \"" + thing.name + "\" at " + describe(thing.extents));
                EXPECT_GT(thing.extents.width, 0);
                EXPECT_TRUE(within(thing.extents, window.extents, 1)) << "outside its window";
                EXPECT_EQ(thing.hit, thing.role + "/" + thing.name) << "found at its centre";
            }
            if (wanted.count(window.name)) EXPECT_GT(seen, 0) << "none read";
        }
    }
};

// Each window lies on the bus where the server shows it, every control within its window, and
// the window finds each control at the control's own centre: a screen reader's user who moves
// the pointer over a control hears that control.
TEST_P(ProgramPlacementTest, WindowsAndControlsLieOnTheBusWhereTheScreenShowsThem) {
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    ASSERT_NO_FATAL_FAILURE(press({"check box", "Setting"}));
    ASSERT_TRUE(eventually([&] { return settingsShown(); }, kStartTimeout))
        << describeProgramWindows();
    ASSERT_NO_FATAL_FAILURE(openKeyboardFromItsIcon());
    expectPlaced({"Toolbar", "Keyboard", "Setting"}, isControl);

    // A pane that scrolls, by its scroll bar.
    ASSERT_NO_FATAL_FAILURE(press(
        {"page tab", "Mouse", "page tab", "Hands-free Mode", "check box", "Show more options"}));
    expectPlaced({"Setting"}, [](const std::string& role) { return role == "scroll bar"; });
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProgramPlacementTest,
                         ::testing::Values(PlacementCase{desktop::kCommonDensities[0], false},
                                           PlacementCase{desktop::kCommonDensities[1], false},
                                           PlacementCase{desktop::kCommonDensities[0], true},
                                           PlacementCase{desktop::kCommonDensities[1], true}),
                         [](const auto& info) {
                             return std::string(info.param.density.name) +
                                    (info.param.windowManager ? "Framed" : "");
                         });

// Another application with a text field, as GTK programs are on the accessibility bus: prints
// the field's frame on the screen ("x y width height") once it is shown.
const char* const textFieldPeerScript = R"(
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, GLib
window = Gtk.Window(title="Text field")
window.move(100, 300)
entry = Gtk.Entry()
entry.set_size_request(300, 40)
window.add(entry)
window.show_all()
def report():
    origin = window.get_window().get_origin()
    x, y = entry.translate_coordinates(window, 0, 0)
    a = entry.get_allocation()
    print(origin[1] + x, origin[2] + y, a.width, a.height, flush=True)
    return False
GLib.timeout_add(500, report)
Gtk.main()
)";

// The automatic keyboard opens for a text field that the user clicks in another application,
// never for the program's own windows: the help page is text too.
TEST_F(ProgramTest, TheAutomaticKeyboardOpensForAnotherApplicationsFieldAndNeverForTheProgramsOwn) {
    withoutBrowser();
    changeStoredRecord<SettingsKeyboardModal>([](auto& keyboard) { keyboard.autoKeyboard = 1; });
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const auto helpButton = controlFrame(program->pid(), "Help");
    ASSERT_TRUE(helpButton);
    client.click(helpButton->x + helpButton->width / 2, helpButton->y + helpButton->height / 2);
    std::vector<XValue> help;
    ASSERT_TRUE(
        eventually([&] { return !(help = windowsTitledFrom("Help")).empty(); }, kStartTimeout))
        << describeProgramWindows();
    const Frame page = client.rootFrame(help.front()).value_or(Frame{});
    for (int click = 0; click < 3; ++click) {
        std::this_thread::sleep_for(kDoubleClickTime);
        client.click(page.x + page.width / 2, page.y + page.height / 3 + 20 * click);
    }
    EXPECT_FALSE(eventually([&] { return !windowsTitled("Keyboard").empty(); }, milliseconds(3000)))
        << "the keyboard opened for the program's own help page";

    ChildProcess peer({"/usr/bin/python3", "-c", textFieldPeerScript}, ChildProcess::Output::Pipe);
    std::istringstream field(peer.readLine(kStartTimeout));
    Frame entry;
    ASSERT_TRUE(field >> entry.x >> entry.y >> entry.width >> entry.height) << "no text field";
    // The accessibility bus learns of the new application in its own time.
    EXPECT_TRUE(eventually(
        [&] {
            std::this_thread::sleep_for(kDoubleClickTime);
            client.click(entry.x + entry.width / 2, entry.y + entry.height / 2);
            return eventually([&] { return !windowsTitled("Keyboard").empty(); },
                              milliseconds(1500));
        },
        milliseconds(15000)))
        << "a click on another application's text field left the keyboard closed";
}

// Another application's window of text under the program's windows, as GTK programs are: it
// prints "shown" once it is up, then "press" for every press in its text and "focus-out" each
// time it loses the keyboard focus.
const char* const notesPeerScript = R"(
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, GLib
window = Gtk.Window(title="Notes")
window.move(0, 100)
window.set_default_size(1280, 680)
text = Gtk.TextView()
window.add(text)
def say(word):
    print(word, flush=True)
    return False
text.connect("button-press-event", lambda *a: say("press"))
window.connect("focus-out-event", lambda *a: say("focus-out"))
window.connect("map-event", lambda *a: GLib.timeout_add(300, say, "shown") and False)
window.show_all()
Gtk.main()
)";

// With no window manager and with one.
class ProgramOverTextTest : public ProgramTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) ASSERT_NO_FATAL_FAILURE(startWindowManager());
        ProgramTest::SetUp();
    }
};

// A press and its release posted back to back, as the program's own dwell click posts them, on
// the keyboard's close key and on an alert's Cancel over another application's text: each
// closes its window and does nothing else. The text is never pressed and the keyboard does not
// open again for it; under a window manager the text keeps the keyboard focus throughout, also
// when the keyboard is closed from its title bar.
TEST_P(ProgramOverTextTest, APressThatClosesAWindowOfTheProgramNeverReachesTheTextBeneath) {
    changeStoredRecord<SettingsKeyboardModal>([](auto& keyboard) { keyboard.autoKeyboard = 1; });
    ChildProcess notes({"/usr/bin/python3", "-c", notesPeerScript}, ChildProcess::Output::Pipe);
    ASSERT_EQ(notes.readLine(kStartTimeout), "shown");
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const pid_t pid = program->pid();
    const auto keyboardShown = [&] { return !windowsTitledFrom("Keyboard").empty(); };
    // The user clicks into the text: the keyboard opens for it, once the accessibility bus knows
    // the program.
    ASSERT_TRUE(eventually(
        [&] {
            std::this_thread::sleep_for(kDoubleClickTime);
            client.click(640, 700);
            return eventually(keyboardShown, milliseconds(1500));
        },
        milliseconds(15000)))
        << "a click into the text left the keyboard closed";
    std::vector<std::string> heard;
    const auto listen = [&] {
        for (std::string line; !(line = notes.readLine(milliseconds(300))).empty();)
            heard.push_back(line);
    };
    listen();
    heard.clear();
    const XValue focus = client.inputFocus();
    const auto openKeyboard = [&] {
        if (!keyboardShown()) clickControl(client, pid, "Keyboard");
        return eventually(keyboardShown, kStartTimeout);
    };
    const auto closed = [&](const std::function<bool()>& shown) {
        return eventually([&] { return !shown(); }, kStartTimeout);
    };

    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE("close key, attempt " + std::to_string(attempt));
        ASSERT_TRUE(openKeyboard()) << describeProgramWindows();
        ASSERT_NO_FATAL_FAILURE(clickControl(client, pid, "Close"));
        ASSERT_TRUE(closed(keyboardShown)) << describeProgramWindows();
        EXPECT_FALSE(eventually(keyboardShown, milliseconds(400))) << "the keyboard opened again";
    }
    const auto alertUp = [&] { return alertShown("Close App"); };
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE("alert, attempt " + std::to_string(attempt));
        ASSERT_NO_FATAL_FAILURE(clickControl(client, pid, "Close App"));
        ASSERT_TRUE(eventually(alertUp, kStartTimeout)) << describeProgramWindows();
        ASSERT_NO_FATAL_FAILURE(clickControl(client, pid, "Cancel"));
        ASSERT_TRUE(closed(alertUp)) << describeProgramWindows();
    }
    EXPECT_TRUE(toolbarShown());
    // The close button at the right end of the window manager's title bar.
    for (int attempt = 0; GetParam() && attempt < 5; ++attempt) {
        SCOPED_TRACE("title bar, attempt " + std::to_string(attempt));
        ASSERT_TRUE(openKeyboard()) << describeProgramWindows();
        const XValue keyboard = windowsTitledFrom("Keyboard").front();
        const auto inner = client.rootFrame(keyboard);
        const auto outer = outerFrame(keyboard);
        ASSERT_TRUE(inner && outer && outer->y < inner->y);
        std::this_thread::sleep_for(kDoubleClickTime);
        client.click(outer->x + outer->width - 12, outer->y + (inner->y - outer->y) / 2);
        ASSERT_TRUE(closed(keyboardShown)) << describeProgramWindows();
    }

    listen();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "press"), 0);
    if (GetParam()) {
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "focus-out"), 0);
        EXPECT_EQ(client.inputFocus(), focus);
    }
}

// The colour picker of a settings pane closes with the settings window.
TEST_P(ProgramOverTextTest, TheColourPickerGoesWithTheSettingsWindow) {
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const pid_t pid = program->pid();
    const auto showing = [&](const char* name) { return controlFrame(pid, name).has_value(); };
    ASSERT_NO_FATAL_FAILURE(clickControl(client, pid, "Setting"));
    ASSERT_TRUE(eventually([&] { return settingsShown(); }, kStartTimeout))
        << describeProgramWindows();
    ASSERT_NO_FATAL_FAILURE(clickControl(client, pid, "Toolbar color palette"));
    ASSERT_TRUE(eventually([&] { return showing("Magenta"); }, kStartTimeout))
        << "the picker did not open";
    ASSERT_NO_FATAL_FAILURE(clickControl(client, pid, "Setting"));
    ASSERT_TRUE(eventually([&] { return !settingsShown(); }, kStartTimeout));
    EXPECT_TRUE(eventually([&] { return !showing("Magenta"); }, kStartTimeout))
        << "the picker stayed after its window closed";
}

// A settings drop-down opens and closes over the user's text, which keeps the keyboard focus
// throughout; a screen reader finds the open list's rows, and a click on one chooses it.
TEST_P(ProgramOverTextTest, ADropDownListLeavesTheFocusWithTheUsersText) {
    ChildProcess notes({"/usr/bin/python3", "-c", notesPeerScript}, ChildProcess::Output::Pipe);
    ASSERT_EQ(notes.readLine(kStartTimeout), "shown");
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const pid_t pid = program->pid();
    client.click(640, 700);
    ASSERT_NO_FATAL_FAILURE(clickControl(client, pid, "Setting"));
    ASSERT_TRUE(eventually([&] { return settingsShown(); }, kStartTimeout))
        << describeProgramWindows();
    std::vector<std::string> heard;
    for (std::string line; !(line = notes.readLine(milliseconds(300))).empty();)
        heard.push_back(line);
    heard.clear();
    const XValue focus = client.inputFocus();
    // The box lies just before its palette button.
    const auto palette = controlFrame(pid, "Toolbar color palette");
    ASSERT_TRUE(palette);
    const auto clickBox = [&] {
        std::this_thread::sleep_for(kDoubleClickTime);
        client.click(palette->x - 40, palette->y + palette->height / 2);
    };
    const auto rowShown = [&] { return controlFrame(pid, "      Blue").has_value(); };
    clickBox();
    ASSERT_TRUE(eventually(rowShown, kStartTimeout)) << "the list did not open";
    clickBox();
    ASSERT_TRUE(eventually([&] { return !rowShown(); }, kStartTimeout)) << "the list stayed open";
    clickBox();
    ASSERT_TRUE(eventually(rowShown, kStartTimeout)) << "the list did not open again";
    ASSERT_NO_FATAL_FAILURE(clickControl(client, pid, "      Blue"));
    const auto blueStored = [&] {
        platform::SqliteSettingsStore store(session.dataHome() / "corvane-accessibility",
                                            fakes::programDataModel(), &makeRecord);
        store.setUp("ROReduvudIvu");
        return platform::currentRecord<GeneralModel>(store)->barcolorSelectedIndex == 6;
    };
    EXPECT_TRUE(eventually(blueStored, kStartTimeout)) << "the click on a row chose nothing";
    EXPECT_TRUE(eventually([&] { return !rowShown(); }, kStartTimeout)) << "the list stayed open";
    for (std::string line; !(line = notes.readLine(milliseconds(300))).empty();)
        heard.push_back(line);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "focus-out"), 0);
    EXPECT_EQ(client.inputFocus(), focus);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ProgramOverTextTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

// The language question answered after the settings window was closed: the answer still
// stores the language, and the program, having quit for it, is there again by itself.
TEST_F(ProgramTest, ALanguageChangeAnsweredAfterTheSettingsClosedStoresAndRestarts) {
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const pid_t pid = program->pid();
    ChildProcess user({"/usr/bin/python3", "-c", pressByNameScript, std::to_string(pid), "Setting",
                       "Français", "Setting", "OK"},
                      ChildProcess::Output::Pipe);
    std::vector<std::string> pressed;
    for (std::string line; pressed.size() < 4 && !(line = user.readLine(kStartTimeout)).empty();)
        pressed.push_back(line);
    ASSERT_EQ(pressed.size(), 4u) << "pressed up to " << (pressed.empty() ? "" : pressed.back());
    const auto languageStored = [&] {
        platform::SqliteSettingsStore store(session.dataHome() / "corvane-accessibility",
                                            fakes::programDataModel(), &makeRecord);
        store.setUp("ROReduvudIvu");
        return platform::currentRecord<GeneralModel>(store)->languageBtnTag == 103;
    };
    EXPECT_TRUE(eventually(languageStored, kStartTimeout));
    // The same process runs the program anew: its toolbar comes back, in French.
    EXPECT_TRUE(program->running());
    EXPECT_TRUE(eventually(
        [&] {
            const auto names = accessibleNamesOf(pid);
            return names.count("Réglage") == 1;
        },
        milliseconds(20000)))
        << programOutput();
}

// A screen reader's user opens the Voice pane: it names Debian's English model, a French model
// set in its own layout, and the languages that have none.
TEST_F(ProgramTest, TheVoicePaneNamesEachLanguagesSpeechModelAndThoseWithoutOne) {
    fakes::SpeechModelFolders folders;
    ASSERT_TRUE(folders.linkEnglishAcousticModel("fr/fr-ptm"));
    ASSERT_TRUE(folders.write("fr/fr.dict", "aller AE L EY\n"));
    const auto preferences = session.configHome() / "corvane-accessibility";
    std::filesystem::create_directories(preferences);
    std::ofstream(preferences / "corvane-accessibility.json")
        << "{\"speechModelFolders\": {\"fr\": \"" << folders.path("fr").toStdString() << "\"}}";
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const pid_t pid = program->pid();
    ChildProcess user(
        {"/usr/bin/python3", "-c", pressByNameScript, std::to_string(pid), "Setting", "Voice"},
        ChildProcess::Output::Pipe);
    std::vector<std::string> pressed;
    for (std::string line; pressed.size() < 2 && !(line = user.readLine(kStartTimeout)).empty();)
        pressed.push_back(line);
    ASSERT_EQ(pressed.size(), 2u) << "pressed up to " << (pressed.empty() ? "" : pressed.back());
    // Paths read left to right inside a left-to-right isolate.
    const auto isolated = [](const std::string& text) { return "\u2066" + text + "\u2069"; };
    const std::set<std::string> expected{
        "Speech engine",
        "English (" + isolated("PocketSphinx, /usr/share/pocketsphinx/model/en-us") + ")",
        "French (" + isolated("PocketSphinx, " + folders.path("fr").toStdString()) + ")",
        "Languages without a speech model: Spanish, Italian, Portuguese"};
    std::set<std::string> names;
    const bool named = eventually(
        [&] {
            names = accessibleNamesOf(pid);
            return std::includes(names.begin(), names.end(), expected.begin(), expected.end());
        },
        milliseconds(10000));
    std::string heard;
    for (const auto& name : names) heard += " \"" + name + "\"";
    EXPECT_TRUE(named) << "a screen reader hears:" << heard;
}

// Voice commands as a user speaks them: a spoken session played to the program in place of the
// microphone. "Show grid" shows the grid; "Move right" moves the pointer until "Stop".
TEST_F(ProgramTest, SpokenCommandsShowTheGridAndMoveThePointerUntilStop) {
    fakes::SpokenClips clips;
    const QString spoken = clips.sayInTurn({"Show grid", "Move right", "Stop"}, 0.01, 1.5);
    ASSERT_FALSE(spoken.isEmpty()) << "espeak-ng or sox failed";
    {
        platform::SqliteSettingsStore store(session.dataHome() / "corvane-accessibility",
                                            fakes::programDataModel(), &makeRecord);
        store.setUp("ROReduvudIvu");
        platform::currentRecord<VoiceCommandModel>(store)->enableVoice = 1;
        ASSERT_EQ(store.save(), std::nullopt);
    }
    const auto preferences = session.configHome() / "corvane-accessibility";
    std::filesystem::create_directories(preferences);
    std::ofstream(preferences / "corvane-accessibility.json")
        << "{\"speechAudioFile\": \"" << spoken.toStdString() << "\"}";

    desktop::PeerWindow pointerReader(0, 0, 1, 1);
    startProgram();
    ASSERT_TRUE(
        eventually([&] { return windowsTitled("Grid Window").size() == 1; }, milliseconds(20000)))
        << "\"Show grid\" showed no grid:" << describeProgramWindows();
    const int startX = pointerReader.pointer().x;
    ASSERT_TRUE(
        eventually([&] { return pointerReader.pointer().x > startX + 20; }, milliseconds(10000)))
        << "\"Move right\" did not move the pointer";
    // After "Stop" the pointer stays where it is.
    ASSERT_TRUE(eventually(
        [&] {
            const int x = pointerReader.pointer().x;
            std::this_thread::sleep_for(milliseconds(300));
            return pointerReader.pointer().x == x;
        },
        milliseconds(10000)))
        << "the pointer never stopped";
    const int stoppedX = pointerReader.pointer().x;
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(pointerReader.pointer().x, stoppedX);
}

// The settings put back from the General pane's reset, clicked as a user would: the program
// quits and is there again by itself, on one record of every entity, at its defaults.
TEST_F(ProgramTest, AResetFromTheGeneralPaneStartsTheProgramAgainOnOneDefaultRecordPerEntity) {
    {
        platform::SqliteSettingsStore store(session.dataHome() / "corvane-accessibility",
                                            fakes::programDataModel(), &makeRecord);
        store.setUp("ROReduvudIvu");
        platform::currentRecord<GeneralModel>(store)->barcolorSelectedIndex = 9;
        platform::create<GeneralModel>(store);
        store.create("ClickOptionModel")->setValue("dwellClick", 7.5);
        ASSERT_EQ(store.save(), std::nullopt);
    }
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    const auto titledFirst = [&](const std::string& title) -> std::optional<Frame> {
        for (const XValue window : programWindows([&](XValue w, const desktop::WindowState&) {
                 return client.name(w).starts_with(title);
             }))
            return client.rootFrame(window);
        return std::nullopt;
    };
    // The settings button is the seventh of the toolbar's nine, which sit 130 points apart
    // about its middle.
    const Frame toolbar = toolbarFrame();
    client.click(toolbar.x + toolbar.width / 2 + 2 * 130, toolbar.y + toolbar.height / 2);
    ASSERT_TRUE(eventually([&] { return titledFirst("Setting").has_value(); }, kStartTimeout))
        << describeProgramWindows();
    // The reset button is the General pane's one red area.
    std::optional<std::pair<int, int>> reset;
    ASSERT_TRUE(eventually(
        [&] {
            const Frame settings = *titledFirst("Setting");
            for (int y = settings.y + settings.height - 1; y > settings.y && !reset; y -= 6)
                for (int x = settings.x; x < settings.x + settings.width / 2 && !reset; x += 6)
                    if (client.screenPixel(x, y) == (accentRedColor().rgb() & 0xFFFFFFu))
                        reset = {x, y};
            return reset.has_value();
        },
        kStartTimeout))
        << "no reset button";
    client.click(reset->first, reset->second);
    std::optional<Frame> alert;
    ASSERT_TRUE(
        eventually([&] { return (alert = titledFirst("Reset")).has_value(); }, kStartTimeout))
        << describeProgramWindows();
    // OK is the alert's last button, at its lower right.
    client.click(alert->x + alert->width - 50, alert->y + alert->height - 21);
    // The same process runs the program anew: its toolbar goes and comes up again.
    ASSERT_TRUE(eventually([&] { return !toolbarShown(); }, kStartTimeout)) << programOutput();
    ASSERT_TRUE(startedWithToolbar()) << programOutput();
    ASSERT_TRUE(program->running());
    ASSERT_TRUE(program->stop());
    program.reset();

    const auto expectOneDefaultRecordPerEntity = [&] {
        platform::SqliteSettingsStore store(session.dataHome() / "corvane-accessibility",
                                            fakes::programDataModel(), &makeRecord);
        store.setUp("ROReduvudIvu");
        for (const auto& [entity, attributes] : fakes::programDataModel().entities) {
            const auto records = store.fetchAll(entity);
            ASSERT_EQ(records.size(), 1u) << entity;
            for (const auto& attribute : attributes)
                if (attribute.name != "languageBtnTag" && attribute.name != "layoutBtnTag")
                    EXPECT_EQ(records[0]->value(attribute.name.c_str()), attribute.defaultValue)
                        << entity << "." << attribute.name;
        }
    };
    expectOneDefaultRecordPerEntity();
}

// Each start of the program runs on the store and files of one user: a second one would put its
// icons beside the first's and write the same records.
TEST_F(ProgramTest, TwoStartsAtOnceLeaveOneProgramAndALaterStartOpensItsToolbar) {
    auto second = std::make_unique<ChildProcess>(std::vector<std::string>{CORVANE_PROGRAM},
                                                 session.root() / "second.log");
    startProgram();
    std::optional<int> ended;
    ASSERT_TRUE(eventually(
        [&] {
            if ((ended = second->wait(milliseconds(0)))) return true;
            // The one that runs is the program.
            if ((ended = program->wait(milliseconds(0)))) std::swap(program, second);
            return ended.has_value();
        },
        kStartTimeout))
        << "both starts run";
    EXPECT_EQ(*ended, 0);
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    std::this_thread::sleep_for(milliseconds(1000));
    EXPECT_EQ(trayIcons().size(), kStatusIcons);

    // The toolbar closed from its icon; a later start opens it again and ends.
    ASSERT_TRUE(iconFrame(true));
    std::this_thread::sleep_for(kDoubleClickTime);
    const auto icon = *iconFrame(true);
    client.click(icon.x + icon.width / 2, icon.y + icon.height / 2);
    ASSERT_TRUE(eventually([&] { return !toolbarShown(); }, kStartTimeout));
    ChildProcess later({CORVANE_PROGRAM}, session.root() / "later.log");
    EXPECT_EQ(later.wait(kStartTimeout), 0);
    EXPECT_TRUE(eventually([&] { return toolbarShown(); }, kStartTimeout));
    EXPECT_EQ(trayIcons().size(), kStatusIcons);

    ASSERT_TRUE(program->stop());
    program.reset();
    platform::SqliteSettingsStore store(session.dataHome() / "corvane-accessibility",
                                        fakes::programDataModel(), &makeRecord);
    store.setUp("ROReduvudIvu");
    for (const auto& [entity, attributes] : fakes::programDataModel().entities)
        EXPECT_LE(store.fetchAll(entity).size(), 1u) << entity;
}

// The preference file is there but cannot be opened: the program starts on preferences in
// memory, says so in one alert, and leaves the file as it is.
TEST_F(ProgramTest, APreferenceFileThatCannotBeOpenedLeavesTheProgramRunningAndIsToldOnce) {
    const auto file = session.configHome() / "corvane-accessibility" / "corvane-accessibility.json";
    const auto elsewhere = session.root() / "elsewhere";
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"a directory at its path", [&] { std::filesystem::create_directories(file); }},
        {"a link to a directory",
         [&] {
             std::filesystem::create_directories(elsewhere);
             std::filesystem::create_directory_symlink(elsewhere, file);
         }},
        {"mode 000",
         [&] {
             std::ofstream(file) << "{\"isAppLanguageSetUpComplete\": true}";
             std::filesystem::permissions(file, std::filesystem::perms::none);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "mode 000" && ::geteuid() == 0) {
            std::cout << "Case left out, mode 000 is no bar to root: " << c.name << "\n";
            continue;
        }
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        c.prepare();
        const auto kind = std::filesystem::symlink_status(file).type();
        const auto before = contentsOf(file);
        std::filesystem::remove(logFile());
        startProgram();
        ASSERT_TRUE(eventually([&] { return !toolbarWindows().empty(); }, kStartTimeout))
            << "the program did not start:" << describeProgramWindows() << programOutput();
        EXPECT_EQ(settingsAlertsShown(), 1u);
        // Nothing was reset: the title says the settings were not read.
        EXPECT_TRUE(
            eventually([&] { return !windowsTitled("Settings not read").empty(); }, kStartTimeout))
            << describeProgramWindows();
        EXPECT_TRUE(windowsTitled("Settings reset").empty()) << describeProgramWindows();
        ASSERT_TRUE(program->stop()) << "the program ended before the test did";
        program.reset();
        const auto output = programOutput();
        std::size_t told = 0;
        for (auto at = output.find("cannot be read"); at != std::string::npos;
             at = output.find("cannot be read", at + 1))
            ++told;
        EXPECT_EQ(told, 1u) << output;
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind);
        EXPECT_EQ(contentsOf(file), before);
    }
}

// A spoken session played from a file that never ends or never opens: the program answers the
// session's end at once all the same.
TEST_F(ProgramTest, AnAudioFileThatIsADeviceOrAFifoNeitherHangsNorKeepsTheProgramFromQuitting) {
    const auto fifo = session.root() / "speech.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string audio : {std::string("/dev/zero"), fifo.string()}) {
        SCOPED_TRACE(audio);
        // Voice commands were on at the last quit: a start that cannot listen turns them off.
        changeStoredRecord<VoiceCommandModel>([](auto& voice) { voice.enableVoice = 1; });
        const auto preferences = session.configHome() / "corvane-accessibility";
        std::filesystem::create_directories(preferences);
        std::ofstream(preferences / "corvane-accessibility.json")
            << "{\"speechAudioFile\": \"" << audio << "\", \"isAppLanguageSetUpComplete\": true}";
        std::filesystem::remove(logFile());
        startProgram();
        ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows() << programOutput();
        // The voice commands cannot listen, and say so.
        EXPECT_TRUE(eventually(
            [&] {
                return !windowsTitled("AlertBox").empty() ||
                       !windowsTitled("Enable dictation!").empty();
            },
            kStartTimeout))
            << describeProgramWindows();
        ASSERT_EQ(::kill(program->pid(), SIGTERM), 0);
        const auto asked = Clock::now();
        const auto status = program->wait(milliseconds(2000));
        ASSERT_TRUE(status) << "SIGTERM was not answered within 2 s";
        std::cout << "The quit took "
                  << std::chrono::duration_cast<milliseconds>(Clock::now() - asked).count()
                  << " ms\n";
        EXPECT_EQ(*status, 0);
        program.reset();
    }
}

// A second start on preferences the first one left sets them all again as they are: no file is
// written, by its inode (a write replaces the file) and its modification time.
TEST_F(ProgramTest, AStartWithUnchangedPreferencesWritesNoFile) {
    const auto folder = session.configHome() / "corvane-accessibility";
    using Stamp = std::pair<ino_t, std::int64_t>;
    const auto stamps = [&] {
        std::map<std::string, Stamp> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            struct stat status {};
            if (::stat(entry.path().c_str(), &status) == 0)
                found[entry.path().filename().string()] = {
                    status.st_ino, status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
        }
        return found;
    };
    std::map<std::string, Stamp> before;
    for (const bool again : {false, true}) {
        startProgram();
        ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows() << programOutput();
        // The start's last steps, past the toolbar.
        eventually([&] { return false; }, milliseconds(2000));
        ASSERT_TRUE(program->stop());
        program.reset();
        if (again) {
            EXPECT_EQ(stamps(), before) << "a preference file was written";
        } else {
            before = stamps();
            ASSERT_GE(before.size(), 3u) << "the first start wrote too few files to show anything";
        }
    }
}

// SIGTERM at any moment of a start that reads and writes a 100 MB preference file ends the
// program: the quit sequence runs where the main thread gets to it, and the signal ends the
// program where a write holds the main thread too long. The limit is generous: this shows the
// program ends, not how fast.
TEST_F(ProgramTest, SigtermDuringASlowStartEndsTheProgram) {
    for (const auto after :
         {milliseconds(300), milliseconds(700), milliseconds(1500), milliseconds(3000)}) {
        SCOPED_TRACE(std::to_string(after.count()) + " ms");
        writePreferences("{\"isAppLanguageSetUpComplete\": true, \"large\": \"" +
                         std::string(100 * 1000 * 1000, 'x') + "\"}");
        startProgram();
        eventually([&] { return false; }, after);
        ASSERT_EQ(::kill(program->pid(), SIGTERM), 0);
        const auto status = program->wait(milliseconds(20000));
        ASSERT_TRUE(status) << "SIGTERM did not end the program";
        EXPECT_TRUE(*status == 0 || *status == 128 + SIGTERM) << *status;
        program.reset();
    }
}

// Another program holds the store in a transaction as the program starts. Held for 3 s, the
// start waits and runs on the user's settings with no alert; held for 15 s, the program goes on
// with the defaults and says the settings are in use, and once they are let go it starts again
// on the user's settings and keeps the store open to save to.
TEST_F(ProgramTest, AStoreHeldAtStartIsUsedAndSavedToOnceTheOtherProgramLetsGo) {
    struct Case {
        std::chrono::seconds held;
        bool pastTheWait;
    };
    for (const auto c :
         {Case{std::chrono::seconds(3), false}, Case{std::chrono::seconds(15), true}}) {
        SCOPED_TRACE(std::to_string(c.held.count()) + " s");
        saveMouseModeForStart(kXYMouseMode);
        std::filesystem::remove(logFile());
        auto holder =
            std::make_unique<SQLite::Database>(storeFile(session).string(), SQLite::OPEN_READWRITE);
        holder->exec("BEGIN EXCLUSIVE");
        const auto heldSince = Clock::now();
        startProgram();
        if (c.pastTheWait) {
            // Past the start's wait: the defaults serve, so no XY mode, and the alert says why.
            ASSERT_TRUE(eventually([&] { return !windowsTitled("Settings in use").empty(); },
                                   c.held - milliseconds(1000)))
                << describeProgramWindows() << programOutput();
            EXPECT_TRUE(windowsTitled("XYModeWindow").empty()) << describeProgramWindows();
        }
        std::this_thread::sleep_until(heldSince + c.held);
        holder->exec("COMMIT");
        holder.reset();
        // The XY mode the user left on comes back: its scanning window covers the screen. The
        // toolbar is no sign of the start, as the XY mode closes it, at times before it mapped.
        ASSERT_TRUE(
            eventually([&] { return !windowsTitled("XYModeWindow").empty(); }, kStartTimeout))
            << describeProgramWindows() << programOutput();
        ASSERT_TRUE(eventually([&] { return trayIcons().size() == kStatusIcons; }, kStartTimeout))
            << describeProgramWindows();
        EXPECT_EQ(programOutput().find("cannot be used"), std::string::npos) << programOutput();
        EXPECT_EQ(programOutput().find("kept in memory"), std::string::npos) << programOutput();
        // The run after the store was let go holds it open: its changes reach the file.
        EXPECT_TRUE(
            eventually([&] { return programHoldsOpen(storeFile(session)); }, kStartTimeout));
        if (!c.pastTheWait) {
            eventually([&] { return false; }, milliseconds(1000));
            EXPECT_TRUE(windowsTitled("Settings in use").empty()) << describeProgramWindows();
        }
        EXPECT_TRUE(windowsTitled("Settings reset").empty()) << describeProgramWindows();
        EXPECT_TRUE(program->stop());
        program.reset();
    }
}

}  // namespace

// The program installed into a prefix of its own and started with the source and build trees
// hidden from it (empty file systems over them, in a mount namespace of its own): everything it
// needs comes from the prefix. With no browser, the desktop's opener notes what it was asked and
// fails as xdg-open does.
class InstalledProgramTest : public ProgramTest {
  protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "hiding the source and build trees needs root";
        ProgramTest::SetUp();
        prefix = session.root() / "prefix";
        ChildProcess install({"cmake", "--install", CORVANE_BUILD_DIR, "--prefix", prefix.string()},
                             (session.root() / "install.log").string());
        ASSERT_EQ(install.wait(milliseconds(120000)), 0) << "the install failed";
        const auto bin = session.root() / "bin";
        std::filesystem::create_directories(bin);
        std::ofstream(bin / "xdg-open")
            << "#!/bin/sh\necho \"$1\" >> \"" << openedFile().string() << "\"\nexit 3\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        environment.set("PATH", bin.string() + ":" + std::getenv("PATH"));
    }

    std::filesystem::path installedProgram() const {
        return prefix / "bin" / "corvane-accessibility";
    }
    std::filesystem::path openedFile() const { return session.root() / "opened"; }

    void startInstalledProgram() {
        // The build tree first: the source tree may hold it.
        program = std::make_unique<ChildProcess>(
            std::vector<std::string>{
                "unshare", "--mount", "--propagation", "private", "--", "sh", "-c",
                "mount -t tmpfs hidden \"$1\" && mount -t tmpfs hidden \"$2\" && exec \"$3\"", "sh",
                CORVANE_BUILD_DIR, CORVANE_SOURCE_DIR, installedProgram().string()},
            logFile());
    }

    // The help window: the program's window of that title and size.
    std::vector<XValue> helpWindows() const {
        return programWindows([&](XValue window, const desktop::WindowState& s) {
            return client.name(window).starts_with("Help") && s.frame.width >= 600;
        });
    }

    std::filesystem::path prefix;
};

TEST_F(InstalledProgramTest, TheLauncherEntryIsValidAndTheIconsAreInTheTheme) {
    ChildProcess validate({"desktop-file-validate",
                           (prefix / "share/applications/corvane-accessibility.desktop").string()},
                          (session.root() / "validate.log").string());
    EXPECT_EQ(validate.wait(milliseconds(10000)), 0) << [&] {
        std::ifstream log(session.root() / "validate.log");
        return std::string(std::istreambuf_iterator<char>(log), {});
    }();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const auto icon = prefix / "share/icons/hicolor" /
                          (std::to_string(size) + "x" + std::to_string(size)) / "apps" /
                          "corvane-accessibility.png";
        EXPECT_TRUE(std::filesystem::is_regular_file(icon)) << icon;
    }
}

TEST_F(InstalledProgramTest, RunsFromItsPrefixAloneAndShowsTheHelpInItsOwnWindow) {
    startInstalledProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    // The help button is the eighth of the toolbar's nine, which sit 130 points apart about its
    // middle.
    const Frame toolbar = toolbarFrame();
    client.click(toolbar.x + toolbar.width / 2 + 3 * 130, toolbar.y + toolbar.height / 2);
    std::vector<XValue> help;
    ASSERT_TRUE(eventually([&] { return !(help = helpWindows()).empty(); }, kStartTimeout))
        << describeProgramWindows();
    EXPECT_EQ(client.acceptsInputHint(help.front()), std::optional<bool>(false));
    std::ifstream opened(openedFile());
    std::string page;
    std::getline(opened, page);
    EXPECT_EQ(page,
              "file://" + prefix.string() + "/share/corvane-accessibility/help/user-guide.en.html");

    // Its close button is at its lower right.
    const Frame frame = client.rootFrame(help.front()).value_or(Frame{});
    client.click(frame.x + frame.width - 45, frame.y + frame.height - 28);
    EXPECT_TRUE(eventually([&] { return helpWindows().empty(); }, kStartTimeout))
        << describeProgramWindows();
    EXPECT_EQ(programOutput().find(CORVANE_SOURCE_DIR), std::string::npos) << programOutput();
}

namespace {

// The program on a high-density desktop, 1280 x 800 points at a device pixel ratio above 1: what
// it places beside the user's clicks and its icons lies there in the server's pixels.
class ProgramAtHighDensityTest : public ProgramTest,
                                 public ::testing::WithParamInterface<desktop::Density> {
  protected:
    ProgramAtHighDensityTest() : ProgramTest(GetParam()) {}
};

// A GTK 3 window at a root point holding one text field; it prints "entry x y w h", the field in
// root pixels, once it is shown.
constexpr const char* kFormScript = R"(
import sys, gi
gi.require_version('Gtk', '3.0')
from gi.repository import Gtk, GLib
window = Gtk.Window(title='Form')
window.move(int(sys.argv[1]), int(sys.argv[2]))
entry = Gtk.Entry()
entry.set_size_request(400, -1)
window.add(entry)
def report():
    origin = window.get_window().get_origin()
    x, y = entry.translate_coordinates(window, 0, 0)
    a = entry.get_allocation()
    print('entry', origin[1] + x, origin[2] + y, a.width, a.height, flush=True)
    return False
window.connect('map-event', lambda *a: GLib.timeout_add(200, report) and False)
window.show_all()
Gtk.main()
)";

TEST_P(ProgramAtHighDensityTest, TheToolbarOpensUnderItsIconWhollyOnTheScreen) {
    desktop::PeerWindow peer(pixels(100), pixels(300), pixels(400), pixels(300));
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();
    ASSERT_TRUE(closeToolbarFromTheIcon());
    const auto icon = iconFrame(true);
    ASSERT_TRUE(icon);
    const auto frame = openToolbarFromTheIcon();
    ASSERT_TRUE(frame) << "the status icon did not open the toolbar";
    EXPECT_TRUE(onScreen(*frame)) << describe(*frame);
    const int gap = frame->y - (icon->y + icon->height);
    EXPECT_GE(gap, 0) << "the toolbar " << describe(*frame) << " covers its icon "
                      << describe(*icon);
    EXPECT_LE(gap, pixels(8)) << "the toolbar " << describe(*frame) << " is far below its icon "
                              << describe(*icon);
    const int iconCentre = icon->x + icon->width / 2;
    EXPECT_TRUE(iconCentre >= frame->x && iconCentre < frame->x + frame->width)
        << "the toolbar " << describe(*frame) << " is not under its icon " << describe(*icon);
}

TEST_P(ProgramAtHighDensityTest, TheClickRingIsDrawnAroundTheClick) {
    clicksShowTheRingAtThemAndPassThrough();
}

// A click into another application's text field opens the keyboard beside it: centred on the
// click, its nearer edge at the gap the placement leaves, the click free, the whole frame on
// the screen.
TEST_P(ProgramAtHighDensityTest, TheAutomaticKeyboardOpensBesideTheClickedFieldWhollyOnTheScreen) {
    {
        platform::SqliteSettingsStore store(session.dataHome() / "corvane-accessibility",
                                            fakes::programDataModel(), &makeRecord);
        store.setUp("ROReduvudIvu");
        platform::currentRecord<SettingsKeyboardModal>(store)->autoKeyboard = 1;
        ASSERT_EQ(store.save(), std::nullopt);
    }
    ChildProcess form({"/usr/bin/python3", "-c", kFormScript, std::to_string(pixels(440)),
                       std::to_string(pixels(300))},
                      ChildProcess::Output::Pipe);
    std::istringstream line(form.readLine(milliseconds(15000)));
    std::string word;
    Frame entry;
    line >> word >> entry.x >> entry.y >> entry.width >> entry.height;
    ASSERT_EQ(word, "entry") << "the GTK peer did not start";
    startProgram();
    ASSERT_TRUE(startedWithToolbar()) << describeProgramWindows();

    const int x = entry.x + entry.width / 2;
    const int y = entry.y + entry.height / 2;
    std::this_thread::sleep_for(kDoubleClickTime);
    client.click(x, y);
    const auto keyboard = shownKeyboardFrame();
    ASSERT_TRUE(keyboard) << "no keyboard after the click into the field"
                          << describeProgramWindows();
    SCOPED_TRACE("keyboard " + describe(*keyboard) + ", click at " + std::to_string(x) + ", " +
                 std::to_string(y));
    EXPECT_TRUE(onScreen(*keyboard));
    EXPECT_FALSE(keyboard->contains(x, y)) << "the keyboard covers the click";
    EXPECT_NEAR(keyboard->x + keyboard->width / 2.0, x, pixels(10)) << "not centred on the click";
    const int gap =
        std::min(std::abs(keyboard->y - y), std::abs(keyboard->y + keyboard->height - y));
    EXPECT_LE(gap, pixels(45)) << "not beside the click";
}

INSTANTIATE_TEST_SUITE_P(Dpi, ProgramAtHighDensityTest,
                         ::testing::ValuesIn(desktop::kHighDensities),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
