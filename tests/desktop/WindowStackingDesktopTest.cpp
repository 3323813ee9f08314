#include <QAbstractItemView>
#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Screens/AlertBoxWC.h"
#include "Screens/CommonFunctions.h"
#include "Screens/DropDownList.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/hands-free/GridViewController.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "platform/Platform.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/keyboard/XkbInputSources.h"
#include "platform/windows/WindowLevel.h"
#include "platform/x11/OwnXWindows.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/FakeScriptRunner.h"

namespace {

using namespace std::chrono_literals;

enum class Shown { Grid, CrossBars, Keyboard, Alert, Settings, Menu, Scanning, List };

const char* nameOf(Shown window) {
    switch (window) {
        case Shown::Grid:
            return "grid";
        case Shown::CrossBars:
            return "cross bars";
        case Shown::Keyboard:
            return "keyboard";
        case Shown::Alert:
            return "alert";
        case Shown::Settings:
            return "settings";
        case Shown::Menu:
            return "menu";
        case Shown::Scanning:
            return "scanning mode";
        case Shown::List:
            return "drop-down list";
    }
    return "";
}

// The program's windows on a private Xvfb of 1280 x 800, with or without a window manager: the
// order the X server stacks them in, read back from it.
class WindowStackingDesktopTest : public ::testing::TestWithParam<bool> {
  protected:
    WindowStackingDesktopTest() {
        services.install(
            {.eventMonitors = &monitors, .inputSources = &inputSources, .scriptRunner = &scripts});
        resetModeState();
        storeKeyboardBaseSize(588, 245);
        auto standard = platform::currentRecord<StandardMouseModel>(services.store);
        standard->xyBarWidth = 4;
        standard->xyBarColorSelectedIndex = 5;
        standard->gridWidth = 3;
        standard->gridColorSelectedIndex = 6;
        if (GetParam()) windowManager.emplace(std::vector<std::string>{"openbox"});
    }
    ~WindowStackingDesktopTest() override {
        AlertBoxWC::closeAlertWindows();
        if (keyboardWindowController) keyboardWindowController->close();
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedStanderdMouse();
        discardSharedGridViewController();
        discardSharedCommonFunctions();
    }

    void show(Shown window) {
        switch (window) {
            case Shown::Grid:
                return sharedStanderdMouse().showGridWindow();
            case Shown::CrossBars:
                return sharedStanderdMouse().showXYBarWindow();
            case Shown::Keyboard:
                return sharedCommonFunctions().showKeyboard();
            case Shown::Alert:
                return sharedCommonFunctions().showAlert("Title", "A message", true, -1);
            case Shown::Settings:
                // An ordinary window of the program, with no level, as the settings are.
                settings.setWindowTitle("Setting");
                settings.resize(600, 400);
                settings.show();
                return settings.raise();
            case Shown::Menu:
                // A popup of the program's, as its status icon's menu is.
                menu.resize(200, 300);
                return menu.show();
            case Shown::Scanning:
                // A window over the whole screen at the scanning modes' level, as theirs are.
                scanning.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                                        Qt::WindowDoesNotAcceptFocus);
                platform::setWindowLevel(&scanning, 9999);
                scanning.setGeometry(0, 0, 1280, 800);
                return scanning.show();
            case Shown::List:
                // A drop-down list of the settings, open.
                show(Shown::Settings);
                dropDown.addItems({"Red", "Green", "Blue"});
                return dropDown.showPopup();
        }
    }

    QWidget* windowOf(Shown window) const {
        QList<QWidget*> found;
        switch (window) {
            case Shown::Grid:
                found = platform::windowsTitled(localizedString("GridWindow"));
                break;
            case Shown::CrossBars:
                found = platform::windowsTitled(localizedString("XYBarWindow"));
                break;
            case Shown::Keyboard:
                return keyboardWindowController ? keyboardWindowController->window() : nullptr;
            case Shown::Alert:
                found = AlertBoxWC::alertWindows();
                break;
            case Shown::Settings:
                return const_cast<QWidget*>(&settings);
            case Shown::Menu:
                return const_cast<QWidget*>(&menu);
            case Shown::Scanning:
                return const_cast<QWidget*>(&scanning);
            case Shown::List:
                return dropDown.view()->window();
        }
        return found.size() == 1 ? found.front() : nullptr;
    }

    // Bottom to top among the root's children: where the window, or its window manager's frame,
    // lies; none while it is not there.
    std::optional<std::size_t> placeOf(unsigned long window) const {
        const auto stack = client.children(client.root());
        const auto at = std::find(stack.begin(), stack.end(), client.rootChild(window));
        if (at == stack.end()) return std::nullopt;
        return std::size_t(at - stack.begin());
    }

    // The cross bars show in the solid window of the program's own directly under their window.
    std::optional<std::size_t> barsPlace() const {
        const QWidget* bars = windowOf(Shown::CrossBars);
        const auto view = bars && bars->isVisible() ? placeOf(bars->winId()) : std::nullopt;
        if (!view || *view == 0) return std::nullopt;
        const auto solid = client.children(client.root())[*view - 1];
        const auto state = client.state(solid);
        if (!platform::own_x_windows::contains(solid) || !state || !state->viewable)
            return std::nullopt;
        return *view - 1;
    }

    std::optional<std::size_t> placeOf(Shown window) const {
        if (window == Shown::CrossBars) return barsPlace();
        const QWidget* widget = windowOf(window);
        if (!widget || !widget->isVisible() || !widget->windowHandle() ||
            !widget->windowHandle()->isExposed())
            return std::nullopt;
        return placeOf(widget->winId());
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    desktop::RealServices services;
    platform::X11EventMonitors monitors;
    platform::XkbInputSources inputSources{services.notifications};
    fakes::FakeScriptRunner scripts;
    desktop::DesktopClient client;
    std::optional<desktop::ChildProcess> windowManager;
    QWidget settings;
    QWidget menu{nullptr, Qt::Popup};
    QWidget scanning;
    DropDownList dropDown{&settings};
};

// Windows stack by their level; within a level the one shown last is on top: the alert (9998)
// over the keyboard (1501), over the grid and the cross bars (1500), whatever order they came in,
// and all over the program's windows with no level, such as the settings; a popup of the
// program's stays where it opened, on top, and a drop-down list opens under the scanning modes,
// whose presses must reach them.
TEST_P(WindowStackingDesktopTest, WindowsStackByLevelAndWithinALevelTheLastShownOnTop) {
    if (GetParam()) {
        ASSERT_TRUE(desktop::runEventsUntil(
            [&] { return desktop::windowManagerReady(client.connection()); }, 5s));
    }
    struct Case {
        std::vector<Shown> shown;  // in this order
        std::vector<Shown> bottomToTop;
    };
    using enum Shown;
    const Case cases[] = {
        {{Grid, CrossBars, Keyboard, Alert}, {Grid, CrossBars, Keyboard, Alert}},
        {{Alert, Keyboard, CrossBars, Grid}, {CrossBars, Grid, Keyboard, Alert}},
        {{Keyboard, Grid, Alert, CrossBars}, {Grid, CrossBars, Keyboard, Alert}},
        {{Grid, Keyboard, Settings}, {Settings, Grid, Keyboard}},
        {{Grid, Keyboard, Settings, Menu}, {Settings, Grid, Keyboard, Menu}},
        {{Scanning, Keyboard, List}, {Settings, Keyboard, List, Scanning}},
    };
    for (const auto& c : cases) {
        std::string order;
        for (const auto window : c.shown) order += std::string(nameOf(window)) + ", ";
        SCOPED_TRACE("shown: " + order);
        for (const auto window : c.shown) {
            show(window);
            ASSERT_TRUE(desktop::runEventsUntil([&] { return placeOf(window).has_value(); }))
                << nameOf(window) << " is not up";
        }
        // Time for a window manager to stack what it was asked to.
        desktop::runEventsUntil([] { return false; }, 300ms);
        for (std::size_t i = 0; i < c.bottomToTop.size(); ++i) {
            for (std::size_t j = i + 1; j < c.bottomToTop.size(); ++j) {
                const Shown below = c.bottomToTop[i];
                const Shown above = c.bottomToTop[j];
                EXPECT_GT(placeOf(above).value_or(0), placeOf(below).value_or(0))
                    << nameOf(above) << " is not over " << nameOf(below);
            }
        }
        AlertBoxWC::closeAlertWindows();
        sharedCommonFunctions().hideKeyboard();
        sharedStanderdMouse().closeGridAndXYBarWindows();
        dropDown.hidePopup();
        dropDown.clear();
        settings.hide();
        menu.hide();
        scanning.hide();
        ASSERT_TRUE(desktop::runEventsUntil([&] {
            return std::none_of(c.shown.begin(), c.shown.end(),
                                [&](Shown window) { return placeOf(window).has_value(); });
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowStackingDesktopTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

}  // namespace
