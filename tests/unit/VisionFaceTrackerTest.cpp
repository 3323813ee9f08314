#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

#include "Screens/MainStoryboard.h"
#include "Screens/hands-free/CameraCV.h"
#include "Screens/hands-free/VNRequestCaptureDelegate.h"
#include "platform/camera/VideoCaptureFrameSource.h"
#include "platform/vision/FaceLandmarks.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/SyntheticFaces.h"
#include "tests/unit/ProcessEventsUntil.h"

namespace {

// A median line whose followed (third) point is `p`.
std::vector<QPointF> lineThrough(QPointF p) {
    return {QPointF(p.x(), p.y() + 0.2), QPointF(p.x(), p.y() + 0.1), p, QPointF(p.x(), 0.1)};
}

class VisionTrackerTest : public fakes::PlatformTest {
  protected:
    void TearDown() override { sharedRequestCaptureDelegate().setShouldTrack(true); }
    fakes::FakeCamera camera;
};

class CameraCVTest : public VisionTrackerTest {
  protected:
    void SetUp() override { camera->opens = false; }
};

struct StepCase {
    const char* name;
    QPointF pointer;  // top-left origin
    QPointF anchor;
    QPointF next;
    int ticks;
    QPointF expected;  // the last warp
};

TEST_F(CameraCVTest, StepFromTheMedianLineAndWrapAtTheScreenEdges) {
    const StepCase cases[] = {
        {"still face", {700, 400}, {0.5, 0.5}, {0.5, 0.5}, 2, {700, 400}},
        {"face right: pointer left", {700, 400}, {0.5, 0.5}, {0.51, 0.5}, 1, {699.9, 400}},
        {"face up: pointer up", {700, 400}, {0.5, 0.5}, {0.5, 0.51}, 1, {700, 399.9}},
        {"steps add up", {700, 400}, {0.5, 0.5}, {0.48, 0.47}, 2, {700.4, 400.6}},
        {"left edge: to the right edge", {0, 400}, {0.5, 0.5}, {0.51, 0.5}, 1, {1439.9, 400}},
        {"right edge: to the left edge", {1440, 400}, {0.5, 0.5}, {0.49, 0.5}, 1, {0.1, 400}},
        {"top edge: to the bottom", {700, 0}, {0.5, 0.5}, {0.5, 0.51}, 1, {700, 899.9}},
        {"bottom edge: to the top", {700, 900}, {0.5, 0.5}, {0.5, 0.49}, 1, {700, 0.1}},
        {"crossing the edge wraps on the next tick",
         {0.05, 400},
         {0.5, 0.5},
         {0.51, 0.5},
         2,
         {1439.9, 400}},
    };
    for (const auto& c : cases) {
        fake.eventPoster.warps.clear();
        fake.eventPoster.pointer = c.pointer;
        CameraCV tracker;
        tracker.updatePointerStep(lineThrough(c.anchor));
        tracker.updatePointerStep(lineThrough(c.next));
        for (int i = 0; i < c.ticks; ++i) tracker.timerAction();
        ASSERT_EQ(fake.eventPoster.warps.size(), std::size_t(c.ticks)) << c.name;
        EXPECT_NEAR(fake.eventPoster.warps.back().x(), c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(fake.eventPoster.warps.back().y(), c.expected.y(), 1e-9) << c.name;
    }
}

TEST_F(CameraCVTest, TheAnchorIsTakenOnceAndLaterPointerMovesAreNotRead) {
    fake.eventPoster.pointer = QPointF(100, 100);
    CameraCV tracker;
    tracker.updatePointerStep(lineThrough({0.5, 0.5}));
    fake.eventPoster.pointer = QPointF(900, 700);
    tracker.updatePointerStep(lineThrough({0.52, 0.5}));
    tracker.timerAction();
    EXPECT_EQ(fake.eventPoster.warps.back(), QPointF(99.8, 100));
}

TEST_F(CameraCVTest, AMedianLineOfFewerThanThreePointsIsSkipped) {
    CameraCV tracker;
    tracker.updatePointerStep({});
    tracker.updatePointerStep({QPointF(0.5, 0.5), QPointF(0.5, 0.4)});
    EXPECT_FALSE(tracker.hasAnchor());

    tracker.updatePointerStep(lineThrough({0.5, 0.5}));
    tracker.updatePointerStep(lineThrough({0.6, 0.4}));
    const QPointF step = tracker.step();
    tracker.updatePointerStep({QPointF(0.1, 0.1), QPointF(0.9, 0.9)});
    EXPECT_EQ(tracker.step(), step);
}

TEST_F(CameraCVTest, WithoutACameraNothingIsEverProcessed) {
    CameraCV tracker;
    EXPECT_FALSE(tracker.captureSession().hasPreview());
    fake.scheduler.runDue();
    EXPECT_FALSE(sharedRequestCaptureDelegate().hasRequest(faceRequestKey));
}

TEST_F(CameraCVTest, TheClassificationToggleShowsOnAndChangesNothingWithoutARequest) {
    CameraCV tracker;
    EXPECT_TRUE(tracker.toggleClassification());
    EXPECT_FALSE(sharedRequestCaptureDelegate().hasRequest(resnetClassificationRequestKey));
    sharedRequestCaptureDelegate().setRequest(resnetClassificationRequestKey, [](auto&) {});
    EXPECT_FALSE(tracker.toggleClassification());
    EXPECT_FALSE(sharedRequestCaptureDelegate().hasRequest(resnetClassificationRequestKey));
}

TEST_F(CameraCVTest, TheStoryboardMakesTheTrackerScene) {
    auto* tracker = mainStoryboard().instantiate<CameraCV>("CameraCV");
    ASSERT_NE(tracker, nullptr);
    delete tracker->window();
}

TEST_F(VisionTrackerTest, TheTickMovesThePointerWhileTheWindowIsShown) {
    camera->nextPicture = [] { return fakes::blankPicture(); };
    fake.eventPoster.pointer = QPointF(700, 400);
    CameraCV tracker;
    tracker.updatePointerStep(lineThrough({0.5, 0.5}));
    tracker.updatePointerStep(lineThrough({0.49, 0.5}));

    fake.scheduler.advanceSeconds(1);
    EXPECT_TRUE(fake.eventPoster.warps.empty()) << "no tick before the camera runs";

    tracker.window()->show();
    EXPECT_TRUE(tracker.captureSession().isRunning());
    EXPECT_TRUE(tracker.eyeView()->isHidden());
    fake.scheduler.advanceSeconds(3.0 / 30 + 0.001);
    ASSERT_EQ(fake.eventPoster.warps.size(), 3u);
    EXPECT_NEAR(fake.eventPoster.warps.back().x(), 700.3, 1e-9);

    tracker.window()->hide();
    EXPECT_FALSE(tracker.captureSession().isRunning());
    EXPECT_FALSE(tracker.eyeView()->isHidden());
    EXPECT_EQ(tracker.statusView()->text(), "You're (not) being watched");
    fake.scheduler.advanceSeconds(1);
    EXPECT_EQ(fake.eventPoster.warps.size(), 3u);
}

TEST_F(VisionTrackerTest, CameraPicturesReachThePointerStepOnTheMainThread) {
    camera->nextPicture = [] { return fakes::pictureWithFace({200, 100}); };
    CameraCV tracker;
    tracker.window()->show();
    EXPECT_FALSE(tracker.hasAnchor()) << "the request is installed on the next main-queue turn";
    fake.scheduler.runDue();
    EXPECT_TRUE(processEventsUntil([&] { return tracker.hasAnchor(); }));
    tracker.window()->hide();
    EXPECT_GT(camera->reads, 0);
}

TEST_F(VisionTrackerTest, TheWindowGoingLeavesNoRequestBehind) {
    camera->nextPicture = [] { return fakes::blankPicture(); };
    {
        CameraCV tracker;
        tracker.window()->show();
        fake.scheduler.runDue();
        EXPECT_TRUE(sharedRequestCaptureDelegate().hasRequest(faceRequestKey));
    }
    EXPECT_FALSE(sharedRequestCaptureDelegate().hasRequest(faceRequestKey));
    // The reader lets go of the camera after its last read, on its own thread.
    EXPECT_TRUE(processEventsUntil([&] { return camera->live == 0; }));
}

// A stop never waits for a read: the camera below gives nothing until the test lets it.
TEST_F(VisionTrackerTest, StoppingWithAReadInProgressReturnsAtOnceAndDeliversNothingMore) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> delivered = 0;
    camera->nextPicture = [released] {
        released.wait();
        return fakes::blankPicture();
    };
    {
        CaptureSession session;
        session.setLowPower(false);
        session.setPreview([&](const cv::Mat&) { ++delivered; });
        session.start();
        ASSERT_TRUE(processEventsUntil([&] { return camera->reads > 0; }));
        QElapsedTimer stopping;
        stopping.start();
        session.stop();
        EXPECT_LT(stopping.elapsed(), 100);
        EXPECT_FALSE(session.isRunning());
    }
    release.set_value();
    EXPECT_TRUE(processEventsUntil([&] { return camera->live == 0; }));
    EXPECT_EQ(delivered, 0);
}

struct FrameCase {
    const char* name;
    bool failHandler;
    bool shouldTrack;
    bool emptyPicture;
    int expectedFails;
    int expectedRequests;
};

TEST(VNRequestCaptureDelegateTest, WhatEachPictureRuns) {
    const FrameCase cases[] = {
        {"no fail handler: ignored", false, true, false, 0, 0},
        {"no fail handler, tracking off: ignored", false, false, false, 0, 0},
        {"tracking off: fails", true, false, false, 1, 0},
        {"no picture: fails", true, true, true, 1, 0},
        {"a picture runs every request", true, true, false, 0, 2},
    };
    for (const auto& c : cases) {
        VNRequestCaptureDelegate delegate;
        int fails = 0;
        int requests = 0;
        delegate.setRequest("a", [&](const cv::Mat&) { ++requests; });
        delegate.setRequest("b", [&](const cv::Mat&) { ++requests; });
        if (c.failHandler) delegate.setFailHandler([&] { ++fails; });
        delegate.setShouldTrack(c.shouldTrack);
        delegate.captureOutput(c.emptyPicture ? cv::Mat() : fakes::blankPicture());
        EXPECT_EQ(fails, c.expectedFails) << c.name;
        EXPECT_EQ(requests, c.expectedRequests) << c.name;
    }
}

TEST(FaceLandmarksTest, TheMedianLineLiesInsideTheFaceOnTheSampleFootage) {
    auto landmarks = platform::makeFaceLandmarks();
    ASSERT_TRUE(landmarks->isReady());
    platform::VideoCaptureFrameSource footage(fakes::sampleFootage);
    ASSERT_TRUE(footage.isOpened());
    int facesSeen = 0;
    cv::Mat frame;
    for (int i = 0; i < 60; ++i) {
        footage.read(frame);
        if (frame.empty()) break;
        for (const auto& face : landmarks->detect(frame)) {
            ++facesSeen;
            ASSERT_GE(face.medianLine.size(), 3u);
            const QRectF box = face.boundingBox.adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
            EXPECT_TRUE(QRectF(0, 0, 1, 1).contains(face.boundingBox)) << "frame " << i;
            for (std::size_t k = 0; k < face.medianLine.size(); ++k) {
                EXPECT_TRUE(box.contains(face.medianLine[k])) << "frame " << i << " point " << k;
                if (k > 0) {
                    EXPECT_LT(face.medianLine[k].y(), face.medianLine[k - 1].y());
                }
            }
        }
    }
    EXPECT_GE(facesSeen, 30);
}

TEST(FaceLandmarksTest, NormalisedCoordinatesGrowRightwardsAndUpwards) {
    auto landmarks = platform::makeFaceLandmarks();
    auto followed = [&](cv::Point corner) {
        const auto faces = landmarks->detect(fakes::pictureWithFace(corner));
        EXPECT_EQ(faces.size(), 1u);
        return faces.empty() ? QPointF() : faces.front().medianLine.at(2);
    };
    const QPointF upperLeft = followed({40, 20});
    const QPointF lowerRight = followed({180, 120});
    EXPECT_LT(upperLeft.x(), lowerRight.x());
    EXPECT_GT(upperLeft.y(), lowerRight.y());
    EXPECT_TRUE(landmarks->detect(fakes::blankPicture()).empty());
    EXPECT_TRUE(landmarks->detect(cv::Mat()).empty());
}

}  // namespace
