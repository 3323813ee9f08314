#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <future>

#include "platform/camera/CameraOpener.h"
#include "platform/camera/CameraReader.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/unit/ProcessEventsUntil.h"

namespace {

using namespace std::chrono_literals;

// Pictures that tell which read gave them.
cv::Mat numbered(int read) {
    return cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(read % 256));
}

int numberOf(const cv::Mat& picture) {
    return picture.empty() ? -1 : picture.at<cv::Vec3b>(0, 0)[0];
}

// A live camera of 5 frames a second: long enough between frames that two takes in a row see
// the same one.
TEST(CameraReader, TwoTakesWithinOneFrameCostOneWaitAtMostAndGiveTheSamePicture) {
    fakes::FakeCamera camera;
    camera->framePeriod = 200ms;
    camera->nextPicture = [&camera] { return numbered(camera->reads); };
    platform::CameraReader reader(platform::openCamera(0), cv::Size(352, 288));
    ASSERT_TRUE(reader.isLive());
    // Each take that brings a picture is kept: the wait asks its question once more at the end.
    const auto taken = [&reader](cv::Mat& picture) {
        return [&reader, &picture, took = false]() mutable {
            return took = took || reader.takeNext(picture);
        };
    };
    cv::Mat first;
    ASSERT_TRUE(processEventsUntil(taken(first)));
    EXPECT_EQ(reader.state(), platform::CameraReader::State::Open);
    EXPECT_EQ(camera->requestedSize, cv::Size(352, 288));
    cv::Mat second;
    EXPECT_FALSE(reader.takeNext(second)) << "no newer picture within the frame";
    EXPECT_TRUE(second.empty());
    reader.takeNewest(second);
    EXPECT_EQ(numberOf(second), numberOf(first));
    ASSERT_TRUE(processEventsUntil(taken(second)));
    EXPECT_GT(numberOf(second), numberOf(first));
}

TEST(CameraReader, ClosingWithAReadInProgressReturnsAtOnce) {
    fakes::FakeCamera camera;
    camera->framePeriod = 1ms;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    camera->nextPicture = [released] {
        released.wait();
        return numbered(1);
    };
    {
        platform::CameraReader reader(platform::openCamera(0));
        ASSERT_TRUE(processEventsUntil([&] { return camera->reads > 0; }));
        QElapsedTimer closing;
        closing.start();
        reader.close();
        EXPECT_LT(closing.elapsed(), 100);
        EXPECT_EQ(reader.state(), platform::CameraReader::State::Closed);
        cv::Mat picture;
        EXPECT_FALSE(reader.takeNext(picture));
    }
    EXPECT_EQ(camera->live, 1) << "the blocked read still holds the camera";
    release.set_value();
    EXPECT_TRUE(processEventsUntil([&] { return camera->live == 0; }));
}

// Recorded pictures have no frame clock: every take reads the next one, none is skipped.
TEST(CameraReader, RecordedPicturesAreReadInStepOneATake) {
    fakes::FakeCamera camera;
    camera->nextPicture = [&camera] { return numbered(camera->reads); };
    platform::CameraReader reader(platform::openCamera(0));
    ASSERT_FALSE(reader.isLive());
    EXPECT_EQ(reader.state(), platform::CameraReader::State::Open);
    cv::Mat picture;
    for (int read = 1; read <= 3; ++read) {
        ASSERT_TRUE(reader.takeNext(picture));
        EXPECT_EQ(numberOf(picture), read);
    }
    reader.takeNewest(picture);
    EXPECT_EQ(numberOf(picture), 4);
    camera->opens = false;
    EXPECT_EQ(platform::CameraReader(platform::openCamera(0)).state(),
              platform::CameraReader::State::Closed);
}

}  // namespace
