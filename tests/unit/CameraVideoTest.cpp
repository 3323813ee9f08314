#include <QApplication>

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <map>
#include <memory>

#include "Screens/hands-free/CameraViewController.h"
#include "Screens/hands-free/OpencvWrapper.h"
#include "platform/camera/CameraOpener.h"
#include "platform/camera/VideoCaptureFrameSource.h"
#include "platform/settings/SettingsStore.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/SyntheticFaces.h"

namespace {

constexpr int footageFrames = 270;

// Where the cascade sees the face in each picture of the sample footage, searched on its own.
const std::map<int, cv::Rect>& facesInFootage() {
    static const auto faces = [] {
        std::map<int, cv::Rect> found;
        platform::VideoCaptureFrameSource footage(fakes::sampleFootage);
        cv::CascadeClassifier cascade(OpencvWrapper::defaultCascadePath());
        cv::Mat frame;
        for (int index = 0;; ++index) {
            footage.read(frame);
            if (frame.empty()) break;
            cv::Mat small;
            cv::resize(frame, small, cv::Size(), 0.5, 0.5, cv::INTER_LINEAR);
            std::vector<cv::Rect> hits;
            cascade.detectMultiScale(small, hits, 1.1, 3, 0, cv::Size(50, 50));
            if (hits.size() == 1)
                found[index] = {hits[0].x * 2, hits[0].y * 2, hits[0].width * 2,
                                hits[0].height * 2};
        }
        return found;
    }();
    return faces;
}

// A session fed with the sample footage as if it came from the camera, picture by picture.
class CameraVideoTest : public fakes::PlatformTest {
  protected:
    CameraVideoTest() {
        camera->nextPicture = [this] {
            cv::Mat frame;
            footage.read(frame);
            return frame;
        };
        settings = platform::currentRecord<HandsFreeModel>(fake.settingsStore);
        settings->autoClick = 0;
    }
    ~CameraVideoTest() override {
        delete controller.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void start() {
        controller = new Recorder(camera.state());
        controller->viewDidLoad();
    }
    // Runs until the footage is used up or the session ends.
    void runThroughFootage() {
        while (controller && camera->reads < footageFrames) fake.scheduler.advanceSeconds(0.025);
    }

    // Notes the picture each report came from.
    class Recorder : public CameraViewController {
      public:
        explicit Recorder(std::shared_ptr<fakes::CameraState> camera)
            : camera_(std::move(camera)) {}
        void transferValueToSwift(std::int32_t x, std::int32_t y) override {
            reports[camera_->reads - 1] = cv::Point(x, y);
            CameraViewController::transferValueToSwift(x, y);
        }
        std::map<int, cv::Point> reports;

      private:
        std::shared_ptr<fakes::CameraState> camera_;
    };

    fakes::FakeCamera camera;
    platform::VideoCaptureFrameSource footage{fakes::sampleFootage};
    std::shared_ptr<HandsFreeModel> settings;
    QPointer<Recorder> controller;
};

TEST_F(CameraVideoTest, AVideoFileGivesItsPicturesThenEmptyOnes) {
    ASSERT_TRUE(footage.isOpened());
    cv::Mat frame;
    int pictures = 0;
    for (footage.read(frame); !frame.empty(); footage.read(frame)) {
        EXPECT_EQ(frame.size(), cv::Size(720, 528));
        EXPECT_EQ(frame.type(), CV_8UC3);
        ++pictures;
    }
    EXPECT_EQ(pictures, footageFrames);
    footage.read(frame);
    EXPECT_TRUE(frame.empty());
    EXPECT_GT(facesInFootage().size(), footageFrames / 2);
}

TEST_F(CameraVideoTest, WhatCannotBeOpenedGivesNoPicture) {
    cv::Mat frame;
    platform::VideoCaptureFrameSource missing("/nonexistent/video.avi");
    EXPECT_FALSE(missing.isOpened());
    missing.read(frame);
    EXPECT_TRUE(frame.empty());
    // Without a test's opener the program asks V4L2; there is no camera 99.
    platform::setCameraOpener({});
    const auto camera = platform::openCamera(99);
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->isLive());
    EXPECT_FALSE(camera->open({}));
    EXPECT_FALSE(camera->isOpened());
    footage.release();
    footage.read(frame);
    EXPECT_TRUE(frame.empty());
}

TEST_F(CameraVideoTest, CalibratesWithTheCountdownThenTracks) {
    settings->handfreeMouse = 1;
    settings->accepting = 1;
    start();
    fake.scheduler.advanceSeconds(0.5);
    EXPECT_EQ(platform::windowsTitled(OpencvWrapper::noFaceWindowName).size(), 1);
    EXPECT_EQ(platform::windowsTitled(OpencvWrapper::cameraWindowName).size(), 1);
    double elapsed = 0.5;
    while (controller->wrapper()->isCalibrating() && elapsed < 3) {
        EXPECT_TRUE(controller->reports.empty());
        fake.scheduler.advanceSeconds(0.025);
        elapsed += 0.025;
    }
    EXPECT_FALSE(controller->wrapper()->isCalibrating());
    EXPECT_GE(elapsed, 1.0) << "the countdown of 1 s was cut short";
    EXPECT_EQ(platform::windowsTitled(OpencvWrapper::noFaceWindowName).size(), 0);
    EXPECT_EQ(platform::windowsTitled(OpencvWrapper::cameraWindowName).size(), 0);
    EXPECT_FALSE(controller->reports.empty());
}

// The tracked corner stays on the face the cascade finds in the same picture, and the pointer
// moves with it.
TEST_F(CameraVideoTest, ReportedCornersFollowTheFace) {
    settings->handfreeMouse = 0;
    start();
    runThroughFootage();
    ASSERT_TRUE(controller);
    const auto& reports = controller->reports;
    int compared = 0, onFace = 0;
    for (const auto& [index, corner] : reports) {
        const auto face = facesInFootage().find(index);
        if (face == facesInFootage().end()) continue;
        ++compared;
        const cv::Rect& box = face->second;
        onFace += std::abs(corner.x - box.x) < box.width / 2 &&
                  std::abs(corner.y - box.y) < box.height / 2;
    }
    EXPECT_GT(reports.size(), footageFrames / 2);
    EXPECT_GT(compared, footageFrames / 3);
    EXPECT_GE(onFace, compared * 9 / 10) << onFace << " of " << compared;
    // The face crosses the picture: so do the corners.
    int least = INT_MAX, most = INT_MIN;
    for (const auto& [index, corner] : reports) {
        least = std::min(least, corner.x);
        most = std::max(most, corner.x);
    }
    EXPECT_GT(most - least, 100);
    EXPECT_GT(fake.eventPoster.warps.size(), reports.size());
}

}  // namespace
