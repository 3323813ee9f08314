#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Screens/hands-free/CameraImageWindow.h"
#include "Screens/hands-free/OpencvWrapper.h"
#include "Screens/hands-free/SmoothedCorner.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/SyntheticFaces.h"

namespace {

using Messages = std::vector<std::string>;

struct RecordingDelegate : OpenCVProtocol {
    void transferValueToSwift(std::int32_t x, std::int32_t y) override {
        messages.push_back("transfer");
        corners.emplace_back(x, y);
    }
    void resetValue() override { messages.push_back("resetValue"); }
    void resetAppIconValue() override { messages.push_back("resetAppIconValue"); }
    void restartEverything() override { messages.push_back("restartEverything"); }
    void toggleNoFaceFound(bool found) override {
        messages.push_back(found ? "faceFound" : "noFaceFound");
    }
    Messages messages;
    std::vector<cv::Point> corners;
};

// One loop on fakes: pictures by the index of the read that takes them.
struct LoopRig {
    LoopRig() {
        wrapper.delegate = &delegate;
        camera->nextPicture = [this] { return picture ? picture(camera->reads - 1) : cv::Mat(); };
    }
    void start() {
        wrapper.videoCapture([this](CaptureEnd end) { ended = end; });
    }
    void run(double seconds) { platform.scheduler.advanceSeconds(seconds); }
    void faces(bool calibrate, std::int64_t timeout = 5) {
        const cv::Mat face = fakes::pictureWithFace({180, 120});
        picture = [face](int) { return face; };
        wrapper.doCalibrationRequired = calibrate;
        wrapper.timeout = timeout;
    }
    static int windowsOpen() {
        return platform::windowsTitled(OpencvWrapper::noFaceWindowName).size() +
               platform::windowsTitled(OpencvWrapper::cameraWindowName).size();
    }

    fakes::FakePlatform platform;
    fakes::FakeCamera camera;
    RecordingDelegate delegate;
    OpencvWrapper wrapper;
    std::function<cv::Mat(int)> picture;
    std::optional<CaptureEnd> ended;
};

void pressKey(const QString& text) {
    QWidget target;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
}

bool endsWith(const Messages& messages, const Messages& tail) {
    return messages.size() >= tail.size() &&
           std::equal(tail.rbegin(), tail.rend(), messages.rbegin());
}

struct EndCase {
    const char* name;
    std::function<void(LoopRig&)> setUp;
    double before;  // seconds the loop runs before the action
    std::function<void(LoopRig&)> action;
    Messages tail;  // the last reports the delegate hears
    CaptureEnd end;
    bool wholeList = false;  // the tail is all it hears
};

const Messages countdownClosed{"faceFound", "resetValue", "resetAppIconValue"};

TEST(CameraLoopEnds, EveryCauseEndsTheRunWithItsReportsAndReleasesEverything) {
    const auto nothing = [](LoopRig&) {};
    const auto countdown = [](LoopRig& rig) { rig.faces(true); };
    const auto tracking = [](LoopRig& rig) { rig.faces(false); };
    const auto post = [](const char* name) {
        return [name](LoopRig& rig) { rig.platform.notifications.post(name); };
    };
    const auto press = [](const char* key) { return [key](LoopRig&) { pressKey(key); }; };
    const EndCase cases[] = {
        {"resetCam", countdown, 0.3, post("resetCam"), countdownClosed, CaptureEnd::Closed},
        {"CameraReset", countdown, 0.3, post("CameraReset"), countdownClosed, CaptureEnd::Closed},
        {"end capture", countdown, 0.3, [](LoopRig& rig) { rig.wrapper.endCapture(); },
         countdownClosed, CaptureEnd::Closed},
        {"w without a face",
         [](LoopRig& rig) { rig.picture = [](int) { return fakes::blankPicture(); }; },
         0.3,
         press("w"),
         {"resetValue", "resetValue"},
         CaptureEnd::StopKey},
        {"W in the countdown", countdown, 0.3, press("W"), countdownClosed, CaptureEnd::StopKey},
        {"w while tracking",
         tracking,
         0.3,
         press("w"),
         {"transfer", "resetValue"},
         CaptureEnd::StopKey},
        {"stop request while tracking",
         tracking,
         0.3,
         [](LoopRig& rig) { rig.wrapper.resetEveryThing(); },
         {"transfer", "resetValue", "resetAppIconValue"},
         CaptureEnd::StopRequested},
        {"stop request during calibration, seen once tracking",
         [](LoopRig& rig) { rig.faces(true, 1); },
         0.3,
         [](LoopRig& rig) { rig.wrapper.resetEveryThing(); },
         {"faceFound", "transfer", "resetValue", "resetAppIconValue"},
         CaptureEnd::StopRequested},
        {"lost track",
         [](LoopRig& rig) {
             rig.faces(false);
             const cv::Mat face = fakes::pictureWithFace({180, 120});
             rig.picture = [face](int read) { return read < 8 ? face : cv::Mat(); };
         },
         0,
         nothing,
         {"transfer", "resetValue", "restartEverything", "noFaceFound"},
         CaptureEnd::TrackLost},
        {"previous corner beyond the left edge",
         [](LoopRig& rig) {
             rig.faces(false);
             rig.picture = [](int read) { return fakes::pictureWithFace({180 - 10 * read, 120}); };
         },
         0,
         nothing,
         {"transfer", "resetValue", "restartEverything", "transfer"},
         CaptureEnd::TrackLost},
        {"no camera",
         [](LoopRig& rig) { rig.camera->opens = false; },
         0,
         nothing,
         {"resetValue", "resetAppIconValue"},
         CaptureEnd::NoCamera,
         true},
        {"a camera without pictures",
         nothing,
         0,
         nothing,
         {"resetValue", "resetValue", "resetAppIconValue"},
         CaptureEnd::NoFrames},
        {"no cascade",
         [](LoopRig& rig) { rig.wrapper.cascadePath = "/nonexistent/face.xml"; },
         0,
         nothing,
         {"resetValue", "resetAppIconValue"},
         CaptureEnd::NoCascade,
         true},
    };
    for (const auto& c : cases) {
        LoopRig rig;
        c.setUp(rig);
        rig.start();
        rig.run(c.before);
        if (c.before > 0) {
            ASSERT_FALSE(rig.ended) << c.name;
        }
        c.action(rig);
        for (int i = 0; i < 300 && !rig.ended; ++i) rig.run(0.025);
        ASSERT_EQ(rig.ended, c.end) << c.name;
        const auto& heard = rig.delegate.messages;
        if (c.wholeList)
            EXPECT_EQ(heard, c.tail) << c.name;
        else
            EXPECT_TRUE(endsWith(heard, c.tail)) << c.name << ": " << testing::PrintToString(heard);
        EXPECT_FALSE(rig.wrapper.isRunning()) << c.name;
        EXPECT_EQ(rig.camera->live, 0) << c.name << ": the camera stays open";
        EXPECT_EQ(LoopRig::windowsOpen(), 0) << c.name;
        EXPECT_EQ(rig.platform.notifications.observerCount("resetCam"), 0u) << c.name;
        EXPECT_EQ(rig.platform.scheduler.pendingCount(), 0u)
            << c.name << ": timers outlive the run";
        const std::size_t reports = heard.size();
        rig.run(2);
        EXPECT_EQ(rig.delegate.messages.size(), reports) << c.name;
    }
}

TEST(CameraLoopEnds, TheStopKeyTakesOnlyW) {
    LoopRig rig;
    rig.faces(false);
    rig.start();
    rig.run(0.2);
    for (const char* key : {"q", "v", "x", "2"}) pressKey(key);
    rig.run(0.2);
    EXPECT_FALSE(rig.ended);
    EXPECT_TRUE(StopKeyFilter::isStopKey(u'w') && StopKeyFilter::isStopKey(u'W'));
    EXPECT_FALSE(StopKeyFilter::isStopKey(u'7') || StopKeyFilter::isStopKey(u'v'));
}

TEST(CameraLoopCalibration, CountsDownOverTheMirroredPictureThenTracks) {
    LoopRig rig;
    rig.faces(true, 3);
    rig.start();
    rig.run(0);
    const auto noFace = platform::windowsTitled(OpencvWrapper::noFaceWindowName);
    ASSERT_EQ(noFace.size(), 1);
    EXPECT_TRUE(noFace.front()->isVisible());
    EXPECT_TRUE(noFace.front()->isFullScreen());
    // The preview is the picture mirrored about its vertical axis.
    const QImage shown = static_cast<CameraImageWindow*>(noFace.front())->image();
    const cv::Mat source = rig.picture(0);
    ASSERT_EQ(shown.width(), source.cols);
    for (const cv::Point at : {cv::Point(200, 200), cv::Point(330, 260), cv::Point(250, 150)}) {
        const auto bgr = source.at<cv::Vec3b>(at);
        EXPECT_EQ(shown.pixelColor(source.cols - 1 - at.x, at.y), QColor(bgr[2], bgr[1], bgr[0]));
    }
    const auto countdown = platform::windowsTitled(OpencvWrapper::cameraWindowName);
    ASSERT_EQ(countdown.size(), 1);
    EXPECT_EQ(countdown.front()->size(), QSize(640, 480));

    const struct {
        double at;
        std::int32_t shown;
    } ticks[] = {{0.5, 3}, {1.5, 2}, {2.5, 1}, {2.975, 1}};
    double now = 0;
    for (const auto& tick : ticks) {
        rig.run(tick.at - now);
        now = tick.at;
        EXPECT_EQ(rig.wrapper.calibrationCountdown(), tick.shown) << tick.at;
        EXPECT_TRUE(rig.wrapper.isCalibrating()) << tick.at;
    }
    EXPECT_EQ(std::count(rig.delegate.messages.begin(), rig.delegate.messages.end(), "transfer"),
              0);
    rig.run(0.1);
    EXPECT_FALSE(rig.wrapper.isCalibrating());
    EXPECT_EQ(LoopRig::windowsOpen(), 0);
    EXPECT_GT(rig.delegate.corners.size(), 0u);
    // Each calibration step reads twice; the tracker's start once more.
    const int calibrationSteps =
        std::count(rig.delegate.messages.begin(), rig.delegate.messages.end(), "faceFound");
    EXPECT_EQ(rig.camera->reads, 2 * calibrationSteps + 1 + int(rig.delegate.corners.size()));
}

TEST(CameraLoopCalibration, WithoutCalibrationTheFirstFaceStartsTrackingAtOnce) {
    LoopRig rig;
    rig.faces(false);
    rig.start();
    rig.run(0);
    // The tracker's start has no key wait: the first tracked picture follows at once.
    EXPECT_EQ(rig.delegate.messages, (Messages{"faceFound", "transfer"}));
    EXPECT_EQ(rig.camera->reads, 4);
    EXPECT_FALSE(rig.wrapper.isCalibrating());
    EXPECT_EQ(LoopRig::windowsOpen(), 0);
}

TEST(CameraLoopCalibration, ANoughtCountdownShowsOnceAndTracksAtTheNextFrame) {
    LoopRig rig;
    rig.faces(true, 0);
    rig.start();
    rig.run(0);
    EXPECT_EQ(platform::windowsTitled(OpencvWrapper::cameraWindowName).size(), 1);
    rig.run(0.025);
    EXPECT_FALSE(rig.wrapper.isCalibrating());
    EXPECT_EQ(LoopRig::windowsOpen(), 0);
}

TEST(CameraLoopCalibration, TheCountdownRunsOnWhileTheFaceIsAway) {
    LoopRig rig;
    rig.faces(true, 2);
    const cv::Mat face = fakes::pictureWithFace({180, 120});
    bool faceThere = true;
    rig.picture = [&](int) { return faceThere ? face : fakes::blankPicture(); };
    rig.start();
    rig.run(0.5);
    faceThere = false;
    rig.run(2.0);
    // The countdown window keeps its last picture; the preview goes on.
    EXPECT_EQ(platform::windowsTitled(OpencvWrapper::cameraWindowName).size(), 1);
    EXPECT_TRUE(rig.wrapper.isCalibrating());
    faceThere = true;
    rig.run(0.025);
    EXPECT_FALSE(rig.wrapper.isCalibrating());
    EXPECT_EQ(LoopRig::windowsOpen(), 0);
}

// A rigid face moved by a known step per picture: the tracker's raw corner moves by exactly
// that step, and each report is 0.65 of this corner and 0.35 of the previous one.
TEST(CameraLoopTracking, ReportsTheSmoothedCornerOfAFaceOnAKnownPath) {
    LoopRig rig;
    rig.faces(false);
    const auto path = [](int read) { return cv::Point(260 - 4 * read, 100 + 3 * read); };
    rig.picture = [&](int read) { return fakes::pictureWithFace(path(read)); };
    rig.start();
    rig.run(1.0);
    const auto& corners = rig.delegate.corners;
    ASSERT_GE(corners.size(), 30u);
    // Reads 0 and 1 calibrate, read 2 seeds the tracker, read 3 is the first tracked picture.
    const cv::Point first = corners.front();
    const int faceInset = fakes::sampleFace().cols / 6;
    EXPECT_NEAR(first.x, path(3).x + faceInset, 16);
    EXPECT_NEAR(first.y, path(3).y + faceInset, 16);
    const auto raw = [&](std::size_t k) { return first + (path(3 + int(k)) - path(3)); };
    for (std::size_t k = 1; k < corners.size(); ++k) {
        const cv::Point expected(smoothedCorner(raw(k - 1).x, raw(k).x),
                                 smoothedCorner(raw(k - 1).y, raw(k).y));
        ASSERT_EQ(corners[k], expected) << k;
    }
}

TEST(CameraLoopTracking, SmoothingWeighsTwoRawCornersAxisByAxis) {
    const struct {
        std::int32_t previous, current, reported;
    } cases[] = {
        {0, 57, 57},      // no previous corner: the raw one
        {100, 120, 113},  // 35 + 78
        {120, 100, 107},  // 42 + 65
        {-1, 10, 6},      // -0.35 + 6.5 truncates toward zero
        {-20, -10, -13},  // -7 - 6.5
        {1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(smoothedCorner(c.previous, c.current), c.reported)
            << c.previous << " " << c.current;
}

}  // namespace
