#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

#include "Screens/AlertBox.h"
#include "Screens/AlertBoxWC.h"
#include "Screens/ModeState.h"
#include "Screens/WindowSwitcher.h"
#include "Screens/voice/VoiceCommandDispatcher.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

class WindowSwitcherTest : public fakes::PlatformTest {
  protected:
    WindowSwitcherTest() { fake.desktopWindows.windows = {{11, "Mail"}, {22, "Text editor"}}; }
    ~WindowSwitcherTest() override {
        if (auto* shown = WindowSwitcher::shown()) shown->close();
        AlertBoxWC::closeAlertWindows();
        settle();
    }
    static void settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The list's buttons by the names a screen reader reads, in order.
    static QStringList buttonNames() {
        QStringList names;
        if (auto* shown = WindowSwitcher::shown())
            for (auto* button : shown->window()->findChildren<QAbstractButton*>())
                names << (button->accessibleName().isEmpty() ? button->text()
                                                             : button->accessibleName());
        return names;
    }
};

// The desktop's own overview where its script works; the program's list where the script
// fails or cannot start; an alert where the window manager lists no windows, or none is open.
TEST_F(WindowSwitcherTest, TheListShowsWhereTheDesktopHasNoOverview) {
    const struct {
        const char* name;
        bool scriptStarts;
        bool scriptSucceeds;
        bool switching;
        bool windowsOpen;
        bool listShown;
        const char* alert;
    } cases[] = {
        {"the desktop's overview", true, true, true, true, false, ""},
        {"no overview", true, false, true, true, true, ""},
        {"no script", false, false, true, true, true, ""},
        {"no window manager", true, false, false, true, false, "Windows cannot be switched"},
        {"no window open", true, false, true, false, false, "Open windows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.scriptRunner.failing = c.scriptStarts ? QStringList{} : QStringList{"Mission"};
        fake.desktopWindows.switching = c.switching;
        if (!c.windowsOpen) fake.desktopWindows.windows.clear();
        alertTitle.clear();
        showWindowOverview("Mission");
        if (c.scriptStarts) fake.scriptRunner.finish(c.scriptSucceeds);
        EXPECT_EQ(WindowSwitcher::shown() != nullptr, c.listShown);
        EXPECT_EQ(alertTitle, c.alert);
        EXPECT_EQ(AlertBoxWC::alertWindows().size(), *c.alert ? 1 : 0);
        if (auto* shown = WindowSwitcher::shown()) shown->close();
        AlertBoxWC::closeAlertWindows();
        settle();
        fake.desktopWindows.windows = {{11, "Mail"}, {22, "Text editor"}};
    }
}

// One button per window, named by its title, then Cancel; a click brings that window to the
// front and closes the list, which never takes the keyboard focus.
TEST_F(WindowSwitcherTest, AClickOnAWindowActivatesItAndClosesTheList) {
    WindowSwitcher::show();
    ASSERT_TRUE(WindowSwitcher::shown());
    QWidget* list = WindowSwitcher::shown()->window();
    EXPECT_EQ(list->windowTitle(), "Open windows");
    EXPECT_TRUE(list->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(list->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_GT(platform::windowLevel(list), 0);
    EXPECT_EQ(buttonNames(), (QStringList{"Mail", "Text editor", "Cancel"}));
    list->findChildren<QAbstractButton*>()[1]->click();
    settle();
    EXPECT_EQ(fake.desktopWindows.activated, (std::vector<std::uint64_t>{22}));
    EXPECT_FALSE(WindowSwitcher::shown());

    WindowSwitcher::show();
    ASSERT_TRUE(WindowSwitcher::shown());
    WindowSwitcher::shown()->window()->findChildren<QAbstractButton*>().last()->click();
    settle();
    EXPECT_EQ(fake.desktopWindows.activated.size(), 1u);
    EXPECT_FALSE(WindowSwitcher::shown());
}

// Showing it again lists the windows open then, in one list.
TEST_F(WindowSwitcherTest, ShowingAgainListsTheWindowsOpenThen) {
    WindowSwitcher::show();
    fake.desktopWindows.windows.push_back({33, "Terminal"});
    WindowSwitcher::show();
    settle();
    EXPECT_EQ(buttonNames(), (QStringList{"Mail", "Text editor", "Terminal", "Cancel"}));
    int lists = 0;
    for (auto* window : QApplication::topLevelWidgets())
        lists += window->objectName() == "WindowSwitcher" && window->isVisible();
    EXPECT_EQ(lists, 1);
}

// The spoken phrases take the same way as F3 and F4.
TEST_F(WindowSwitcherTest, ThePhrasesShowTheListWhereTheScriptsFail) {
    for (const auto& [phrase, script] :
         {std::pair{"Switch Apps", "Mission"}, std::pair{"Open Apps Menu", "launchpad"}}) {
        SCOPED_TRACE(phrase);
        fake.scriptRunner.ran.clear();
        dispatchVoiceCommand(phrase);
        EXPECT_EQ(fake.scriptRunner.ran, QStringList{script});
        fake.scriptRunner.finish(false);
        EXPECT_TRUE(WindowSwitcher::shown());
        WindowSwitcher::shown()->close();
        settle();
    }
}

}  // namespace
