#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/CameraViewController.h"
#include "platform/Platform.h"
#include "platform/settings/SettingsStore.h"
#include "platform/windows/WindowLevel.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/fakes/SyntheticFaces.h"

namespace {

using namespace std::chrono_literals;

// Hands-free mode on a private Xvfb with the real timers, windows and pointer; the camera
// serves a face moved along a path.
class HandsFreeDesktopTest : public ::testing::Test {
  protected:
    HandsFreeDesktopTest() {
        resetModeState();
        settings = platform::currentRecord<HandsFreeModel>(services.store);
        settings->autoClick = 0;
        settings->horizontal = settings->vertical = 130;
        camera->nextPicture = [this] {
            const int read = camera->reads - 1;
            return fakes::pictureWithFace({260 - read, 100 + read});
        };
        iconObserver =
            services.notifications.addObserver("resetCameraIcon", [this](auto&) { ++iconPosts; });
    }
    ~HandsFreeDesktopTest() override {
        delete controller.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedCommonFunctions();
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(
            done, timeout, [] { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
    }
    static QWidget* shown(const char* title) {
        for (auto* window : platform::windowsTitled(title))
            if (window->windowHandle() && window->windowHandle()->isExposed()) return window;
        return nullptr;
    }
    void start() {
        controller = new CameraViewController;
        controller->viewDidLoad();
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    desktop::RealServices services;
    fakes::FakeCamera camera;
    std::shared_ptr<HandsFreeModel> settings;
    QPointer<CameraViewController> controller;
    int iconPosts = 0;
    platform::ObserverToken iconObserver;
};

TEST_F(HandsFreeDesktopTest, CalibrationFillsTheScreenAndATypedWEndsIt) {
    settings->handfreeMouse = 1;
    settings->accepting = 5;
    start();
    ASSERT_TRUE(runUntil(
        [] {
            return shown(OpencvWrapper::noFaceWindowName) && shown(OpencvWrapper::cameraWindowName);
        },
        3s));
    EXPECT_EQ(shown(OpencvWrapper::noFaceWindowName)->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_EQ(shown(OpencvWrapper::cameraWindowName)->size(), QSize(640, 480));

    // The user's key, through the X server to the full-screen window under the pointer.
    constexpr std::uint16_t keyW = 13;
    ASSERT_TRUE(services.poster.keyDown(keyW, 0));
    ASSERT_TRUE(services.poster.keyUp(keyW, 0));
    EXPECT_TRUE(runUntil([&] { return !controller; }, 3s));
    EXPECT_EQ(iconPosts, 1);
    EXPECT_EQ(platform::windowsTitled(OpencvWrapper::noFaceWindowName).size(), 0);
    EXPECT_EQ(platform::windowsTitled(OpencvWrapper::cameraWindowName).size(), 0);
    EXPECT_EQ(camera->live, 0);
}

TEST_F(HandsFreeDesktopTest, TheTrackedFaceMovesTheRealPointer) {
    settings->handfreeMouse = 0;
    start();
    ASSERT_TRUE(
        runUntil([&] { return services.poster.pointerLocation() == QPointF(640, 400); }, 2s));
    // The face moves to the camera's left and down: the pointer goes right and down.
    EXPECT_TRUE(runUntil(
        [&] {
            const auto p = services.poster.pointerLocation();
            return p && p->x() > 740 && p->y() > 500;
        },
        5s))
        << services.poster.pointerLocation().value_or(QPointF()).x() << ", "
        << services.poster.pointerLocation().value_or(QPointF()).y();
    services.notifications.post("resetCam");
    EXPECT_TRUE(runUntil([&] { return !controller; }, 2s));
    EXPECT_EQ(iconPosts, 1);
    const auto stopped = services.poster.pointerLocation();
    runUntil([] { return false; }, 200ms);
    EXPECT_EQ(services.poster.pointerLocation(), stopped);
}

}  // namespace
