#include <QApplication>

#include <gtest/gtest.h>

#include <linux/videodev2.h>

#include <cmath>
#include <vector>

#include "Screens/AlertBox.h"
#include "Screens/AlertBoxWC.h"
#include "Screens/CommonFunctions.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/hands-free/CameraViewController.h"
#include "platform/settings/SettingsStore.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/SyntheticFaces.h"

namespace {

// Records the positions the loop reports, and lets a test act when a restart is asked for.
class ObservedCameraViewController : public CameraViewController {
  public:
    void transferValueToSwift(std::int32_t x, std::int32_t y) override {
        reports.emplace_back(x, y);
        CameraViewController::transferValueToSwift(x, y);
    }
    void restartEverything() override {
        if (beforeRestart) beforeRestart();
        CameraViewController::restartEverything();
    }
    std::vector<QPoint> reports;
    std::function<void()> beforeRestart;
};

void expectWarps(const std::vector<QPointF>& warps, const std::vector<QPointF>& expected,
                 const char* name) {
    ASSERT_EQ(warps.size(), expected.size()) << name;
    for (std::size_t i = 0; i < warps.size(); ++i) {
        EXPECT_NEAR(warps[i].x(), expected[i].x(), 1e-9) << name << " warp " << i;
        EXPECT_NEAR(warps[i].y(), expected[i].y(), 1e-9) << name << " warp " << i;
    }
}

class CameraViewControllerTest : public fakes::PlatformTest {
  protected:
    CameraViewControllerTest() {
        settings = platform::currentRecord<HandsFreeModel>(fake.settingsStore);
        iconObserver =
            fake.notifications.addObserver("resetCameraIcon", [this](auto&) { ++iconPosts; });
        camera->nextPicture = [this] { return picture ? picture(camera->reads - 1) : cv::Mat(); };
    }
    ~CameraViewControllerTest() override {
        for (auto& controller : started) delete controller.data();
        AutoClickWC::closeAutoClickWindows();
        AlertBoxWC::closeAlertWindows();
        settle();
    }
    template <typename Controller = CameraViewController>
    Controller* start() {
        auto* controller = new Controller;
        started.emplace_back(controller);
        controller->viewDidLoad();
        return controller;
    }
    void run(double seconds) { fake.scheduler.advanceSeconds(seconds); }
    static void settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void faces() {
        const cv::Mat face = fakes::pictureWithFace({180, 120});
        picture = [face](int) { return face; };
    }
    static int cameraWindows() {
        return platform::windowsTitled(OpencvWrapper::noFaceWindowName).size() +
               platform::windowsTitled(OpencvWrapper::cameraWindowName).size();
    }

    std::shared_ptr<HandsFreeModel> settings;
    fakes::FakeCamera camera;
    std::function<cv::Mat(int)> picture;
    int iconPosts = 0;
    platform::ObserverToken iconObserver;
    std::vector<QPointer<CameraViewController>> started;
};

struct StepCase {
    const char* name;
    int horizontal, vertical;  // stored speeds
    QPointF pointer;           // top-left origin, on a screen 900 points high
    std::vector<QPoint> reports;
    std::vector<QPointF> warps;
};

TEST_F(CameraViewControllerTest, EachReportMovesThePointerTwiceByItsStep) {
    const double k = 100 / 130.0 * 6;  // points per camera pixel and stage at a stored 100
    const StepCase cases[] = {
        {"a pixel at 130 is 6 points a stage; a head moved right or up moves so",
         130,
         130,
         {500, 400},
         {{100, 100}, {99, 100}, {99, 98}},
         {{506, 400}, {512, 400}, {512, 388}, {512, 376}}},
        {"stored 100 is 100 / 130",
         100,
         100,
         {700, 450},
         {{200, 150}, {210, 147}},
         {{700 - 10 * k, 450 - 3 * k}, {700 - 20 * k, 450 - 6 * k}}},
        {"axes have their own speeds",
         65,
         260,
         {500, 400},
         {{100, 100}, {98, 99}},
         {{506, 388}, {512, 376}}},
        {"at the left edge only the second stage moves",
         130,
         130,
         {2, 400},
         {{100, 100}, {98, 100}},
         {{2, 400}, {14, 400}}},
        {"at the bottom edge only the first stage moves",
         130,
         130,
         {500, 899},
         {{100, 100}, {99, 100}},
         {{506, 899}}},
        {"a position left of the screen becomes 3",
         130,
         130,
         {10, 400},
         {{100, 100}, {105, 100}},
         {{3, 400}, {3, 400}}},
        {"a height below the screen becomes 3",
         130,
         130,
         {500, 895},
         {{100, 100}, {100, 102}},
         {{500, 897}, {500, 897}}},
        {"the height stops at the top edge and comes straight back",
         130,
         130,
         {500, 5},
         {{100, 100}, {100, 96}, {100, 100}},
         {{500, 0}, {500, 0}, {500, 24}, {500, 48}}},
    };
    for (const auto& c : cases) {
        CameraViewController controller;
        controller.horizontalSpeed = c.horizontal / 130.0;
        controller.verticalSpeed = c.vertical / 130.0;
        fake.eventPoster.pointer = c.pointer;
        fake.eventPoster.warps.clear();
        for (const auto& report : c.reports)
            controller.transferValueToSwift(report.x(), report.y());
        expectWarps(fake.eventPoster.warps, c.warps, c.name);
    }
}

TEST_F(CameraViewControllerTest, AResetMakesTheNextReportAFreshStart) {
    CameraViewController controller;
    controller.horizontalSpeed = controller.verticalSpeed = 1;
    fake.eventPoster.pointer = QPointF(500, 400);
    controller.transferValueToSwift(100, 100);
    controller.transferValueToSwift(99, 100);
    controller.resetValue();
    fake.eventPoster.warps.clear();
    controller.transferValueToSwift(40, 40);  // far from the last report: still no step
    EXPECT_TRUE(fake.eventPoster.warps.empty());
    controller.transferValueToSwift(39, 40);
    expectWarps(fake.eventPoster.warps, {{518, 400}, {524, 400}}, "after the reset");
}

TEST_F(CameraViewControllerTest, OnlyHorizontalMovementOfMoreThanSixtyMovesTheNeutralPoint) {
    const struct {
        const char* name;
        QPoint second;
        QPoint neutral;
    } cases[] = {
        {"60 to the right keeps it", {160, 70}, {100, 50}},
        {"61 to the right moves it on both axes", {161, 80}, {161, 80}},
        {"61 to the left moves it", {39, 20}, {39, 20}},
        {"vertical movement never", {100, 300}, {100, 50}},
    };
    for (const auto& c : cases) {
        CameraViewController controller;
        controller.resetValue();  // as the loop does on a frame without a face
        controller.transferValueToSwift(100, 50);
        controller.transferValueToSwift(c.second.x(), c.second.y());
        EXPECT_EQ(QPoint(controller.initialX, controller.initialY), c.neutral) << c.name;
        EXPECT_TRUE(controller.isFirstTimeProcessingDone) << c.name;
    }
}

TEST_F(CameraViewControllerTest, WithoutANeutralPointTheReportOfFourSecondsAgoBecomesIt) {
    CameraViewController controller;
    controller.transferValueToSwift(30, 40);  // within 60 of the unset neutral point (0, 0)
    controller.transferValueToSwift(35, 41);
    run(3.9);
    EXPECT_FALSE(controller.isFirstTimeProcessingDone);
    run(0.1);
    EXPECT_TRUE(controller.isFirstTimeProcessingDone);
    EXPECT_EQ(QPoint(controller.initialX, controller.initialY), QPoint(30, 40));
    run(1);
    EXPECT_EQ(QPoint(controller.initialX, controller.initialY), QPoint(30, 40));
}

TEST_F(CameraViewControllerTest, ReportsShareOneAnchorTimerRearmedOnceItFired) {
    CameraViewController controller;
    for (int i = 0; i < 90; ++i) {
        controller.transferValueToSwift(30 + i / 30, 40);
        run(1.0 / 30);
    }
    EXPECT_EQ(fake.scheduler.pendingCount(), 1u) << "ninety reports in three seconds";
    run(1.5);
    EXPECT_TRUE(controller.isFirstTimeProcessingDone);
    EXPECT_EQ(QPoint(controller.initialX, controller.initialY), QPoint(30, 40));
    controller.transferValueToSwift(33, 40);
    EXPECT_EQ(fake.scheduler.pendingCount(), 1u) << "re-armed by the next report";
}

TEST_F(CameraViewControllerTest, DwellClickingOpensTheOverlayOnTheFirstReportAfterAReset) {
    const auto overlays = [] {
        int shown = 0;
        for (auto* window : platform::windowsTitled("blackVc")) shown += window->isVisible();
        return shown;
    };
    CameraViewController controller;
    controller.autoClick = true;
    controller.transferValueToSwift(100, 100);
    controller.transferValueToSwift(101, 100);
    ASSERT_TRUE(controller.blackWC);
    EXPECT_EQ(overlays(), 1);
    controller.resetValue();
    settle();
    EXPECT_EQ(overlays(), 0);
    controller.transferValueToSwift(90, 100);
    EXPECT_EQ(overlays(), 1);
}

TEST_F(CameraViewControllerTest, StartReadsTheSettingsCentresThePointerAndReturns) {
    settings->horizontal = 65;
    settings->vertical = 260;
    settings->handfreeMouse = 1;
    settings->accepting = 7;
    settings->autoClick = 0;
    auto* controller = mainStoryboard().instantiate<CameraViewController>("CameraViewController");
    ASSERT_TRUE(controller);
    started.emplace_back(controller);
    controller->viewDidLoad();
    ASSERT_FALSE(fake.eventPoster.warps.empty());
    EXPECT_EQ(fake.eventPoster.warps.front(), QPointF(720, 450));
    EXPECT_TRUE(handsFreeModeOn);
    EXPECT_FALSE(clickFeedbackAllowed);
    EXPECT_DOUBLE_EQ(controller->horizontalSpeed, 0.5);
    EXPECT_DOUBLE_EQ(controller->verticalSpeed, 2.0);
    EXPECT_FALSE(controller->autoClick);
    ASSERT_TRUE(controller->wrapper());
    EXPECT_TRUE(controller->wrapper()->doCalibrationRequired);
    EXPECT_EQ(controller->wrapper()->timeout, 7);
    EXPECT_TRUE(controller->wrapper()->isRunning());
    EXPECT_TRUE(sharedCommonFunctions().xyCompletionHandler);
}

TEST_F(CameraViewControllerTest, TagHundredIsTheFirstCameraAndOtherTagsAreIndices) {
    const struct { int tag, index; } cases[] = {{100, 0}, {0, 0}, {2, 2}, {101, 101}};
    for (const auto& c : cases) {
        settings->webCamTag = c.tag;
        start();
        EXPECT_EQ(camera->openedIndices.back(), c.index) << c.tag;
        fake.notifications.post("resetCam");
        run(0.1);
    }
}

// "Web cam" stores the second camera; a start without it says which is missing and opens the
// one that is there.
TEST_F(CameraViewControllerTest, AChosenCameraThatIsNotConnectedGivesWayToTheFirstAndIsNamed) {
    const platform::VideoNode laptop{0, "Integrated Camera", V4L2_CAP_VIDEO_CAPTURE, 0};
    const platform::VideoNode usb{2, "USB Camera", V4L2_CAP_VIDEO_CAPTURE, 0};
    const struct {
        const char* name;
        std::vector<platform::VideoNode> nodes;
        int opened;
        bool told;
    } cases[] = {
        {"both connected", {laptop, usb}, 1, false},
        {"only the first connected", {laptop}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.videoDevices.list = c.nodes;
        settings->webCamTag = 1;
        start();
        EXPECT_EQ(camera->openedIndices.back(), c.opened);
        EXPECT_EQ(alertShowing, c.told);
        if (c.told) {
            EXPECT_TRUE(alertMessage.contains("camera 2")) << alertMessage.toStdString();
            EXPECT_TRUE(alertMessage.contains("Integrated Camera")) << alertMessage.toStdString();
        }
        EXPECT_TRUE(handsFreeModeOn);
        AlertBoxWC::closeAlertWindows();
        alertShowing = false;
        fake.notifications.post("resetCam");
        run(0.1);
    }
}

TEST_F(CameraViewControllerTest, ResetCamEndsTheSessionAndPostsTheIconReset) {
    faces();
    QPointer<CameraViewController> controller = start();
    run(0.5);
    handsFreeModeOn = false;  // as the toolbar's stop does before it posts
    fake.notifications.post("resetCam");
    EXPECT_EQ(iconPosts, 0);
    run(0.025);
    EXPECT_EQ(iconPosts, 1);
    EXPECT_TRUE(clickFeedbackAllowed);
    EXPECT_FALSE(sharedCommonFunctions().xyCompletionHandler);
    EXPECT_EQ(camera->live, 0);
    EXPECT_EQ(cameraWindows(), 0);
    settle();
    EXPECT_FALSE(controller);
    run(5);
    EXPECT_EQ(iconPosts, 1);
    EXPECT_EQ(fake.scheduler.pendingCount(), 0u);
}

TEST_F(CameraViewControllerTest, TheHubsXYSlotClosesTheCameraAndEndsTheSession) {
    faces();
    start();
    run(0.2);
    sharedCommonFunctions().xyCompletionHandler(true, VoiceCommandEnum::XYMODE, "Faster");
    EXPECT_EQ(camera->live, 0);
    run(0.025);
    EXPECT_EQ(iconPosts, 1);
    EXPECT_EQ(cameraWindows(), 0);
}

TEST_F(CameraViewControllerTest, ALostTrackQueuesANewCalibratedLoop) {
    settings->handfreeMouse = 0;
    const cv::Mat face = fakes::pictureWithFace({180, 120});
    picture = [face](int read) { return read == 8 ? cv::Mat() : face; };
    auto* controller = start<ObservedCameraViewController>();
    std::vector<int> queuedWithOpens;
    controller->beforeRestart = [&] { queuedWithOpens.push_back(camera->openedIndices.size()); };
    run(0.5);
    EXPECT_EQ(queuedWithOpens, std::vector<int>{1});
    EXPECT_EQ(camera->openedIndices.size(), 2u);  // the restart opened the camera again
    EXPECT_EQ(iconPosts, 0);
    EXPECT_TRUE(controller->wrapper()->isRunning());
    // The new loop started over: the pointer was centred again and tracking resumed.
    EXPECT_EQ(
        std::count(fake.eventPoster.warps.begin(), fake.eventPoster.warps.end(), QPointF(720, 450)),
        2);
    EXPECT_GT(controller->reports.size(), 10u);
    EXPECT_EQ(camera->live, 1);
}

TEST_F(CameraViewControllerTest, ResetCamCancelsAQueuedRestart) {
    settings->handfreeMouse = 0;
    const cv::Mat face = fakes::pictureWithFace({180, 120});
    picture = [face](int read) { return read == 8 ? cv::Mat() : face; };
    QPointer<ObservedCameraViewController> controller = start<ObservedCameraViewController>();
    // The stop arrives after the loop asked for the restart, before the restart runs.
    controller->beforeRestart = [&] {
        fake.scheduler.post(platform::Duration::zero(),
                            [&] { fake.notifications.post("resetCam"); });
    };
    run(0.5);
    EXPECT_EQ(camera->openedIndices.size(), 1u);
    EXPECT_EQ(iconPosts, 1);
    EXPECT_EQ(camera->live, 0);
    EXPECT_EQ(cameraWindows(), 0);
    settle();
    EXPECT_FALSE(controller);
    EXPECT_EQ(fake.scheduler.pendingCount(), 0u);
}

TEST_F(CameraViewControllerTest, ACameraThatFailsEndsTheModeWithAnAlert) {
    const struct {
        const char* name;
        bool opens;
        double wait;
        const char* message;
    } cases[] = {
        {"no camera", false, 0, "The camera could not be opened."},
        {"no picture", true, 5.1, "The camera sends no picture."},
    };
    for (const auto& c : cases) {
        camera->opens = c.opens;
        iconPosts = 0;
        QPointer<CameraViewController> controller = start();
        run(c.wait);
        EXPECT_TRUE(alertShowing) << c.name;
        EXPECT_EQ(alertTitle, "Hands-free Mode") << c.name;
        EXPECT_EQ(alertMessage, c.message) << c.name;
        EXPECT_EQ(iconPosts, 1) << c.name;
        EXPECT_FALSE(handsFreeModeOn) << c.name;
        EXPECT_TRUE(clickFeedbackAllowed) << c.name;
        EXPECT_EQ(cameraWindows(), 0) << c.name << ": a full-screen window stays";
        settle();
        EXPECT_FALSE(controller) << c.name;
        AlertBoxWC::closeAlertWindows();
        settle();
    }
}

TEST_F(CameraViewControllerTest, ANewSessionEndsTheOneBeforeQuietly) {
    faces();
    QPointer<CameraViewController> first = start();
    run(0.3);
    auto* second = start();
    EXPECT_EQ(camera->live, 1);
    settle();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second->wrapper()->isRunning());
    run(0.3);
    EXPECT_EQ(iconPosts, 0);
}

// Pictures of a face moved by a known step: every report moves the pointer twice by the step of
// the change since the previous report.
TEST_F(CameraViewControllerTest, AFaceOnAKnownPathStepsThePointer) {
    settings->handfreeMouse = 0;
    settings->horizontal = settings->vertical = 130;
    settings->autoClick = 0;
    picture = [](int read) { return fakes::pictureWithFace({260 - read, 100 + read}); };
    auto* controller = start<ObservedCameraViewController>();
    run(0.5);
    const auto& reports = controller->reports;
    ASSERT_GE(reports.size(), 15u);
    std::vector<QPointF> expected{{720, 450}};
    double x = 720, height = 450;  // height above the bottom of the 900-point screen
    for (std::size_t i = 1; i < reports.size(); ++i) {
        const double dx = (reports[i - 1].x() - reports[i].x()) * 6.0;
        const double dy = (reports[i - 1].y() - reports[i].y()) * 6.0;
        if (dx == 0 && dy == 0) continue;
        expected.emplace_back(x + dx, 900 - (height + dy));
        expected.emplace_back(x + 2 * dx, 900 - (height + 2 * dy));
        x += 2 * dx;
        height += 2 * dy;
    }
    expectWarps(fake.eventPoster.warps, expected, "path");
    // A face moving to the camera's left and down moves the pointer right and down.
    EXPECT_GT(fake.eventPoster.warps.back().x(), 720 + 6 * reports.size());
    EXPECT_GT(fake.eventPoster.warps.back().y(), 450 + 6 * reports.size());
}

}  // namespace
