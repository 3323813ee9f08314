#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <deque>
#include <optional>

#include "Screens/hands-free/FaceDetector.h"
#include "Screens/hands-free/OpencvWrapper.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/SyntheticFaces.h"

namespace {

// The sample face's own box within `fakes::sampleFace()`: the centre two thirds.
cv::Rect faceWithin(cv::Point corner, double scale = 1.0) {
    const int side = static_cast<int>(fakes::sampleFace().cols * scale);
    return {corner.x + side / 6, corner.y + side / 6, side * 2 / 3, side * 2 / 3};
}

// Near enough for a cascade, which scans at discrete positions and scales.
void expectNear(const cv::Rect& found, const cv::Rect& expected) {
    const int tolerance = std::max(4, expected.width / 6);
    EXPECT_NEAR(found.x, expected.x, tolerance) << found << " vs " << expected;
    EXPECT_NEAR(found.y, expected.y, tolerance) << found << " vs " << expected;
    EXPECT_NEAR(found.width, expected.width, 2 * tolerance) << found << " vs " << expected;
}

cv::Mat scaledFace(double scale) {
    cv::Mat face;
    cv::resize(fakes::sampleFace(), face, cv::Size(), scale, scale, cv::INTER_AREA);
    return face;
}

class FaceDetectorTest : public fakes::PlatformTest {
  protected:
    FaceDetectorTest() {
        camera->nextPicture = [this] {
            if (pictures.empty()) return cv::Mat();
            cv::Mat next = pictures.front();
            pictures.pop_front();
            return next;
        };
    }
    // Reads one queued picture.
    cv::Point detect(const cv::Mat& picture) {
        pictures.push_back(picture);
        source.read(frame);
        return detector.detect(frame);
    }

    std::shared_ptr<fakes::CameraState> camera = std::make_shared<fakes::CameraState>();
    fakes::FakeFrameSource source{camera};
    FaceDetector detector{OpencvWrapper::defaultCascadePath()};
    std::deque<cv::Mat> pictures;
    cv::Mat frame;
};

TEST(FaceDetectorBoxes, GrowBoxDoublesAboutTheCentreAndClipsToTheBounds) {
    const cv::Rect bounds(0, 0, 320, 240);
    const struct {
        cv::Rect box;
        cv::Rect grown;
    } cases[] = {
        {{100, 80, 40, 30}, {80, 65, 80, 60}},    // inside
        {{4, 80, 40, 30}, {0, 65, 64, 60}},       // left edge: the overhang comes off the width
        {{100, 6, 40, 30}, {80, 0, 80, 51}},      // top edge
        {{290, 80, 40, 30}, {270, 65, 50, 60}},   // right edge
        {{100, 220, 40, 30}, {80, 205, 80, 35}},  // bottom edge
        {{0, 0, 320, 240}, {0, 0, 320, 240}},     // the whole picture
        {{10, 10, 5, 5}, {8, 8, 10, 10}},         // odd sizes halve by truncation
    };
    for (const auto& c : cases) EXPECT_EQ(FaceDetector::growBox(c.box, bounds), c.grown) << c.box;
}

TEST(FaceDetectorBoxes, PatchIsTheCentreHalfAndTheSmallestHitWins) {
    cv::Mat image(100, 100, CV_8UC1);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) image.at<uchar>(y, x) = static_cast<uchar>(x + y);
    const cv::Mat patch = FaceDetector::cutPatch(image, {10, 20, 50, 60});
    EXPECT_EQ(patch.size(), cv::Size(25, 30));
    EXPECT_EQ(patch.at<uchar>(0, 0), 22 + 35);  // the region starts at (22, 35)
    EXPECT_EQ(FaceDetector::boxCentre({10, 20, 51, 61}), cv::Point(35, 50));

    const std::vector<cv::Rect> hits{{0, 0, 10, 10}, {5, 5, 8, 8}, {1, 1, 16, 4}, {2, 2, 9, 9}};
    EXPECT_EQ(FaceDetector::smallestHit(hits), cv::Rect(5, 5, 8, 8));  // first of the two of 64
}

TEST_F(FaceDetectorTest, FindsThePlacedFaceInFullFramePixels) {
    const cv::Point corner(180, 120);
    const cv::Point centre = detect(fakes::pictureWithFace(corner));
    ASSERT_TRUE(detector.seesFace());
    expectNear(detector.faceInFrame(), faceWithin(corner));
    // The centre is in pixels of the half-size detection picture.
    const cv::Rect face = detector.faceInFrame();
    EXPECT_NEAR(centre.x, (face.x + face.width / 2) / 2, 2);
    EXPECT_EQ(frame.size(), cv::Size(640, 480));  // the caller's picture is the full one
}

TEST_F(FaceDetectorTest, NarrowPicturesAreSearchedAtFullSize) {
    const cv::Mat face = scaledFace(0.5);
    const cv::Point corner(100, 60);
    detect(fakes::pictureWithFace(corner, {320, 240}, face));
    ASSERT_TRUE(detector.seesFace());
    expectNear(detector.faceInFrame(), faceWithin(corner, 0.5));
}

// 1280 x 720 is searched at 320 x 180, for faces of 36 to 120 detection pixels: 144 to 480
// pixels of the full picture. Larger faces are found only by a part that fits.
TEST(FaceDetectorSizes, TheWholePictureSearchKeepsToItsSizeLimits) {
    const struct {
        int side;  // of the placed sample, full-picture pixels
        std::optional<bool> found;
    } cases[] = {{120, false}, {160, false}, {300, true}, {500, true}, {700, {}}, {900, {}}};
    for (const auto& c : cases) {
        fakes::FakePlatform platform;
        auto camera = std::make_shared<fakes::CameraState>();
        const cv::Mat face = scaledFace(double(c.side) / fakes::sampleFace().cols);
        const cv::Mat picture = fakes::pictureWithFace(
            {640 - face.cols / 2, std::max(0, 360 - face.rows / 2)}, {1280, 720}, face);
        camera->nextPicture = [&] { return picture; };
        fakes::FakeFrameSource source(camera);
        FaceDetector detector(OpencvWrapper::defaultCascadePath());
        cv::Mat frame;
        source.read(frame);
        detector.detect(frame);
        if (c.found) {
            EXPECT_EQ(detector.seesFace(), *c.found) << c.side;
        }
        if (!detector.seesFace()) continue;
        const cv::Rect box = detector.faceInFrame();
        EXPECT_GE(box.width, 144) << c.side;
        EXPECT_LE(box.width, 480) << c.side;
    }
}

TEST_F(FaceDetectorTest, OfTwoFacesTheSmallerIsHeld) {
    cv::Mat picture = fakes::pictureWithFace({20, 100});
    const cv::Mat small = scaledFace(0.8);
    small.copyTo(picture(cv::Rect(cv::Point(400, 120), small.size())));
    detect(picture);
    ASSERT_TRUE(detector.seesFace());
    expectNear(detector.faceInFrame(), faceWithin({400, 120}, 0.8));
}

TEST_F(FaceDetectorTest, FollowsTheFaceInsideItsSearchBox) {
    detect(fakes::pictureWithFace({180, 120}));
    for (int step = 1; step <= 6; ++step) {
        const cv::Point corner(180 + 12 * step, 120 - 6 * step);
        detect(fakes::pictureWithFace(corner));
        ASSERT_TRUE(detector.seesFace()) << step;
        expectNear(detector.faceInFrame(), faceWithin(corner));
    }
}

TEST_F(FaceDetectorTest, AnEmptyPictureShowsNoFaceAndKeepsTheFace) {
    const cv::Point centre = detect(fakes::pictureWithFace({180, 120}));
    ASSERT_TRUE(detector.seesFace());
    const cv::Rect held = detector.faceInFrame();
    EXPECT_EQ(detect(cv::Mat()), centre);
    EXPECT_FALSE(detector.seesFace());
    EXPECT_EQ(detector.faceInFrame(), held);  // no division by a NaN scale
    EXPECT_TRUE(frame.empty());
    detect(fakes::pictureWithFace({180, 120}));
    EXPECT_TRUE(detector.seesFace());
}

// A blurred face escapes the cascade but not the patch search, which holds it for 10.0 s of
// misses on the scheduler's clock.
TEST_F(FaceDetectorTest, ThePatchSearchHoldsTheFaceForTenSecondsOfMisses) {
    const cv::Point corner(180, 120);
    cv::Mat blurred;
    cv::GaussianBlur(fakes::pictureWithFace(corner), blurred, cv::Size(0, 0), 7);
    detect(fakes::pictureWithFace(corner));
    ASSERT_TRUE(detector.seesFace());

    detect(blurred);  // the first miss starts the clock
    ASSERT_TRUE(detector.seesFace());
    fake.scheduler.advanceSeconds(10.0);
    detect(blurred);
    EXPECT_TRUE(detector.seesFace()) << "exactly 10.0 s still searches";
    const cv::Rect face = detector.faceInFrame();
    EXPECT_TRUE(face.contains(
        {corner.x + fakes::sampleFace().cols / 2, corner.y + fakes::sampleFace().rows / 2}))
        << face;
    fake.scheduler.advance(std::chrono::milliseconds(1));
    detect(blurred);
    EXPECT_FALSE(detector.seesFace());
    EXPECT_EQ(detector.faceInFrame(), cv::Rect());

    // A hit ends a run of misses: the next run counts from its own first miss.
    detect(fakes::pictureWithFace(corner));
    detect(blurred);
    fake.scheduler.advanceSeconds(6);
    detect(fakes::pictureWithFace(corner));
    detect(blurred);
    fake.scheduler.advanceSeconds(6);
    detect(blurred);
    EXPECT_TRUE(detector.seesFace());
}

TEST(FaceDetectorCascade, AMissingCascadeIsReportedAndDetectsNothing) {
    fakes::FakePlatform platform;
    auto camera = std::make_shared<fakes::CameraState>();
    camera->nextPicture = [] { return fakes::pictureWithFace({180, 120}); };
    fakes::FakeFrameSource source(camera);
    testing::internal::CaptureStderr();
    FaceDetector detector("/nonexistent/face.xml");
    // OpenCV adds a line of its own before.
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::EndsWith("Error creating cascade classifier. Make sure the file\n"
                                  "/nonexistent/face.xml exists.\n"));
    EXPECT_FALSE(detector.hasClassifier());
    cv::Mat frame;
    source.read(frame);
    detector.detect(frame);
    EXPECT_FALSE(detector.seesFace());
}

}  // namespace
