#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "Screens/CommonFunctions.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/Radar/RadarController.h"
#include "platform/Platform.h"
#include "platform/display/QtDisplay.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/input/X11EventPoster.h"
#include "platform/preferences/MemoryPreferences.h"
#include "platform/scheduler/QtScheduler.h"
#include "platform/windows/X11ClickCatchers.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/FakeSettingsStore.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double pause = 0.5;

// The radar window on a private Xvfb of 1280 x 800 with the real backends, the pivot at the
// centre, and a peer under it over the whole screen; with or without a window manager.
class RadarModeDesktopTest : public ::testing::TestWithParam<bool> {
  protected:
    RadarModeDesktopTest() {
        platform::Services services;
        services.scheduler = &scheduler;
        services.notifications = &notifications;
        services.preferences = &preferences;
        services.settingsStore = &store;
        services.display = &display;
        services.eventPoster = &poster;
        services.eventMonitors = &monitors;
        services.clickCatchers = &catchers;
        platform::install(services);
        resetModeState();
        resetRadarBeamState();
        auto& record = *sharedCommonFunctions().radarMouseModel;
        record.radarPositionTag = 101;
        record.angularCount = 3;
        record.axialCount = 5;
        record.pauseClickCount = pause;
    }
    ~RadarModeDesktopTest() override {
        if (controller) controller->closeRadar();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedCommonFunctions();
        resetRadarBeamState();
        platform::install({});
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            peer.pump();
            if (done()) return true;
        }
        return false;
    }
    void run(std::chrono::milliseconds time) {
        runUntil([] { return false; }, time);
    }
    std::vector<desktop::ButtonRecord> presses() const {
        std::vector<desktop::ButtonRecord> found;
        for (const auto& b : peer.buttons())
            if (b.press) found.push_back(b);
        return found;
    }
    void startWindowManager() {
        const auto ready =
            std::filesystem::temp_directory_path() / ("radar-wm-" + std::to_string(getpid()));
        std::filesystem::remove(ready);
        windowManager.emplace(std::vector<std::string>{"openbox", "--sm-disable", "--startup",
                                                       "touch " + ready.string()});
        ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(ready); }, 5s));
        std::filesystem::remove(ready);
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    std::optional<desktop::ChildProcess> windowManager;
    platform::QtScheduler scheduler;
    platform::NotificationCenter notifications;
    platform::MemoryPreferences preferences;
    fakes::FakeSettingsStore store;
    platform::QtDisplay display;
    platform::X11EventPoster poster;
    platform::X11EventMonitors monitors{server.displayName().c_str()};
    platform::X11ClickCatchers catchers;
    desktop::PeerWindow peer{0, 0, 1280, 800};
    desktop::DesktopClient user;
    QPointer<RadarController> controller;
};

// The user's two clicks end on the radar window; the peer gets the one click the beam makes,
// at the sight's far edge, and the beam sweeps on after the pause.
TEST_P(RadarModeDesktopTest, TwoClicksGiveOnePressOnThePeerAtTheSight) {
    if (GetParam()) startWindowManager();
    radarModeOn = true;
    controller = mainStoryboard().instantiate<RadarController>("RadarController");
    ASSERT_TRUE(controller);
    controller->showWindow();
    ASSERT_TRUE(runUntil(
        [&] {
            auto* handle = controller->window()->windowHandle();
            return handle && handle->isExposed();
        },
        3s));
    run(500ms);

    user.click(1000, 150);
    ASSERT_TRUE(runUntil([] { return radarClickState == 1; }, 2s)) << "the first click froze it";
    run(400ms);
    user.click(200, 700);
    ASSERT_TRUE(runUntil([] { return radarClickPending; }, 2s)) << "the second click clicks";
    const QPointF sight = radarSightPoint;
    ASSERT_TRUE(runUntil([&] { return !presses().empty(); }, 2s));
    run(200ms);

    const auto received = presses();
    ASSERT_EQ(received.size(), 1u) << "the user's clicks never reach the peer";
    EXPECT_EQ(received[0].button, 1u);
    EXPECT_LE(std::abs(received[0].rootX - sight.x()), 1.0);
    EXPECT_LE(std::abs(received[0].rootY - sight.y()), 1.0);
    EXPECT_GT(std::hypot(sight.x() - 640, sight.y() - 400), 20) << "the sight had run out";

    ASSERT_TRUE(runUntil([] { return !radarClickPending; }, 3s)) << "the pause ends";
    const double resumed = controller->contentViewController()->arcView->beam().angle();
    run(300ms);
    EXPECT_LT(controller->contentViewController()->arcView->beam().angle(), resumed)
        << "the sweep goes on";
    EXPECT_EQ(presses().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, RadarModeDesktopTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

}  // namespace
