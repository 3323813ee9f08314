#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/SettingWindowController.h"
#include "Screens/settings/mouseView.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/WindowFrame.h"
#include "tests/desktop/support/XvfbServer.h"

#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

// The settings window on a private Xvfb of 1280 x 800, opened while a peer application has the
// keyboard focus, worked by real clicks; with or without a window manager.
class SettingsWindowDesktopTest : public ::testing::TestWithParam<bool> {
  protected:
    SettingsWindowDesktopTest() {
        resetModeState();
        if (GetParam()) windowManager.emplace(std::vector<std::string>{"openbox"});
    }
    ~SettingsWindowDesktopTest() override {
        if (controller) controller->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }

    // The window with its frame, if a window manager gave it one, as the server has it.
    QRect outerFrame(unsigned long window) {
        ::Display* connection = peer.connection();
        const Window root = DefaultRootWindow(connection);
        Window top = window;
        for (;;) {
            Window rootReturn = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(connection, top, &rootReturn, &parent, &children, &count)) break;
            if (children) XFree(children);
            if (parent == root || parent == 0) break;
            top = parent;
        }
        XWindowAttributes attributes{};
        XGetWindowAttributes(connection, top, &attributes);
        return {attributes.x, attributes.y, attributes.width, attributes.height};
    }

    int mapState(unsigned long window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(peer.connection(), window, &attributes);
        return attributes.map_state;
    }

    unsigned long focusedWindow() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(peer.connection(), &focus, &revert);
        return focus;
    }

    void click(QWidget* control) {
        const QPoint at = control->mapToGlobal(control->rect().center());
        services.poster.mouseDown(platform::MouseButton::Left, at, 1);
        services.poster.mouseUp(platform::MouseButton::Left, at, 1);
    }

    // The pane in the panel: its one visible view other than the keyboard area.
    QString shownPane() {
        auto* vc = controller->contentViewController();
        for (auto* child :
             vc->keyboardSettingView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child != vc->keyBoardV && child->isVisible()) return child->objectName();
        return vc->keyBoardV->isVisible() ? "keyboard" : "";
    }

    static std::vector<QString> subPanes(const mouseView& pane) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<QString> names;
        for (auto* child :
             pane.sideView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            names.push_back(child->objectName());
        return names;
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    std::optional<desktop::ChildProcess> windowManager;
    desktop::RealServices services;
    desktop::PeerWindow peer{700, 650, 300, 100};
    QPointer<SettingWindowController> controller;
};

TEST_P(SettingsWindowDesktopTest, OpensOnScreenSwitchesEveryPaneAndLeavesTheFocusAlone) {
    if (GetParam()) {
        ASSERT_TRUE(runUntil([&] { return desktop::windowManagerReady(peer.connection()); }, 5s));
    }
    ASSERT_TRUE(peer.focus());
    const unsigned long peerWindow = peer.window();
    controller = mainStoryboard().instantiate<SettingWindowController>("SettingWindowController");
    ASSERT_TRUE(controller);
    controller->showWindow();
    QWidget* window = controller->window();
    // Viewable as the server has it; a window manager may send no exposure for a window that
    // takes no focus until it is drawn over.
    ASSERT_TRUE(runUntil([&] { return mapState(window->winId()) == IsViewable; }, 5s));
    runUntil([] { return false; }, 300ms);
    const QRect frame = outerFrame(window->winId());
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(focusedWindow(), peerWindow) << "opening took the focus";
    EXPECT_EQ(shownPane(), "GeneralView");

    auto* vc = controller->contentViewController();
    const std::pair<int, const char*> sides[] = {
        {KeyboardSettingVC::Mouse, "mouseView"},   {KeyboardSettingVC::Click, "CickOptionsView"},
        {KeyboardSettingVC::Screen, "ScreenView"}, {KeyboardSettingVC::Voice, "VoiceView"},
        {KeyboardSettingVC::Keyboard, "keyboard"}, {KeyboardSettingVC::General, "GeneralView"},
        {KeyboardSettingVC::Mouse, "mouseView"},
    };
    for (const auto& [tag, pane] : sides) {
        SCOPED_TRACE(tag);
        click(findControl<PaneButton>(vc, tag));
        EXPECT_TRUE(runUntil([&] { return shownPane() == pane; }, 3s)) << shownPane().toStdString();
        EXPECT_EQ(focusedWindow(), peerWindow) << "a click into the window took the focus";
    }

    auto* mouse = qobject_cast<mouseView*>(vc->mouseV.data());
    ASSERT_TRUE(mouse);
    ASSERT_TRUE(
        runUntil([&] { return subPanes(*mouse) == std::vector<QString>{"ShowGridView"}; }, 2s));
    const std::pair<QPointer<PaneButton>, const char*> tabs[] = {
        {mouse->btnXY, "XYMouseView"},
        {mouse->btnRadar, "RadarMouseView"},
        {mouse->btnHandfree, "HandFreeMouseView"},
        {mouse->btnStandard, "ShowGridView"},
    };
    for (const auto& [tab, pane] : tabs) {
        SCOPED_TRACE(pane);
        click(tab);
        EXPECT_TRUE(runUntil([&] { return subPanes(*mouse) == std::vector<QString>{pane}; }, 2s));
        runUntil([] { return false; }, 100ms);
        EXPECT_EQ(subPanes(*mouse), std::vector<QString>{pane}) << "only the chosen sub-pane";
    }
    EXPECT_EQ(focusedWindow(), peerWindow);
}

// Closed from its frame, the window counts as closed: the toolbar's Setting button is told, and
// the voice command and the button open it again at the first try.
TEST_P(SettingsWindowDesktopTest, ClosedFromItsFrameItCountsAsClosed) {
    if (GetParam()) {
        ASSERT_TRUE(runUntil([&] { return desktop::windowManagerReady(peer.connection()); }, 5s));
    }
    ASSERT_TRUE(peer.focus());
    int toldClosed = 0;
    const auto observer = services.notifications.addObserver(
        "SettingCloser", [&](const platform::Notification&) { ++toldClosed; });
    controller = mainStoryboard().instantiate<SettingWindowController>("SettingWindowController");
    ASSERT_TRUE(controller);
    settingsWindowOpen = true;  // as the toolbar's button and the voice command set it
    controller->showWindow();
    const unsigned long window = controller->window()->winId();
    ASSERT_TRUE(runUntil([&] { return mapState(window) == IsViewable; }, 5s));
    if (GetParam()) {
        ASSERT_TRUE(runUntil(
            [&] { return outerFrame(window).height() > controller->window()->height(); }, 3s))
            << "never framed";
        runUntil([] { return false; }, 300ms);  // the window manager's last move
    }
    desktop::closeFromFrame(peer.connection(), window);
    EXPECT_TRUE(runUntil([&] { return !controller; }, 3s));
    EXPECT_FALSE(settingsWindowOpen);
    EXPECT_EQ(toldClosed, 1);
    runUntil([] { return false; }, 500ms);
    EXPECT_EQ(focusedWindow(), peer.window());
}

INSTANTIATE_TEST_SUITE_P(WindowManager, SettingsWindowDesktopTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

}  // namespace
