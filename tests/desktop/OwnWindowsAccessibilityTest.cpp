#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>
#include <unistd.h>

#include <atspi/atspi.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/accessibility/AtspiAccessibility.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PrivateSession.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/XvfbServer.h"

namespace {

using namespace std::chrono_literals;

// A screen reader's interest: every object and focus event of every application, which makes
// Qt announce each change of each of its widgets. Prints "ready" once registered.
constexpr const char* screenReaderScript = R"(
import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi
listener = Atspi.EventListener.new(lambda event: None)
for kind in ('object:', 'focus:'):
    listener.register(kind)
print('ready', flush=True)
Atspi.event_main()
)";

constexpr int buttonsPerWindow = 12;
constexpr int cycles = 25;

// The objects libatspi keeps for this process's own application, or none when the application
// is not on the bus. libatspi keeps them in its application's table by path.
std::optional<unsigned> ownObjectsKept() {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop) return std::nullopt;
    std::optional<unsigned> kept;
    const int count = atspi_accessible_get_child_count(desktop, nullptr);
    for (int i = 0; i < count && !kept; ++i) {
        AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!application) continue;
        if (pid_t(atspi_accessible_get_process_id(application, nullptr)) == getpid())
            kept = g_hash_table_size(ATSPI_OBJECT(application)->app->hash);
        g_object_unref(application);
    }
    g_object_unref(desktop);
    return kept;
}

// The program's windows are on the accessibility bus, and the program's own AT-SPI client runs
// beside them in the same process, listening for focus events: opened and closed again and
// again, with a button focused each time, the windows leave nothing in the client.
class OwnWindowsAccessibilityTest : public ::testing::TestWithParam<bool> {
  protected:
    OwnWindowsAccessibilityTest() {
        application = desktop::xcbApplication();
        accessibility = std::make_unique<platform::AtspiAccessibility>();
    }

    // A window of named buttons, shown with one of them focused, then closed.
    void openAndClose() {
        QWidget window;
        window.setWindowTitle("Buttons");
        auto* layout = new QVBoxLayout(&window);
        std::vector<QPushButton*> buttons;
        for (int i = 0; i < buttonsPerWindow; ++i)
            buttons.push_back(new QPushButton(QString("Button %1").arg(i), &window));
        for (auto* button : buttons) layout->addWidget(button);
        window.show();
        window.activateWindow();
        desktop::runEventsUntil([&] { return window.isActiveWindow(); });
        buttons[buttonsPerWindow / 2]->setFocus();
        desktop::runEventsUntil([&] { return buttons[buttonsPerWindow / 2]->hasFocus(); });
        window.hide();
        desktop::runEventsUntil([&] { return !window.windowHandle()->isExposed(); });
    }

    desktop::XvfbServer server;
    desktop::SharedAccessibilitySession session;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<platform::AtspiAccessibility> accessibility;
};

TEST_P(OwnWindowsAccessibilityTest, TheClientKeepsNoObjectOfTheProgramsOwnWindows) {
    std::optional<desktop::ChildProcess> screenReader;
    if (GetParam()) {
        screenReader.emplace(std::vector<std::string>{"/usr/bin/python3", "-c", screenReaderScript},
                             desktop::ChildProcess::Output::Pipe);
        ASSERT_EQ(screenReader->readLine(15s), "ready");
    }
    openAndClose();
    ASSERT_TRUE(desktop::runEventsUntil([] { return ownObjectsKept().has_value(); }, 10s))
        << "the test's windows are not on the accessibility bus";
    for (int cycle = 0; cycle < cycles; ++cycle) openAndClose();
    EXPECT_FALSE(desktop::runEventsUntil(
        [] { return ownObjectsKept().value_or(0) >= unsigned(buttonsPerWindow); }, 1s))
        << ownObjectsKept().value_or(0) << " objects kept after " << cycles << " windows of "
        << buttonsPerWindow << " buttons";
}

INSTANTIATE_TEST_SUITE_P(Listeners, OwnWindowsAccessibilityTest, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? "BesideAScreenReader" : "Alone";
                         });

}  // namespace
