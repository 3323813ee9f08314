#include "Screens/hands-free/OpencvWrapper.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "Screens/hands-free/SmoothedCorner.h"
#include "platform/Platform.h"
#include "platform/camera/CameraOpener.h"

namespace {

// A corner that truncates to a 32-bit integer; a tracker that lost its way may give NaN.
bool fitsInCorner(double value) {
    return std::isfinite(value) && value > std::numeric_limits<std::int32_t>::min() - 1.0 &&
           value < std::numeric_limits<std::int32_t>::max() + 1.0;
}

const cv::Scalar faceBoxColour(255, 0, 0);      // blue, in OpenCV's BGR order
const cv::Scalar countdownColour(50, 170, 50);  // green
const cv::Point countdownOrigin(100, 50);

}  // namespace

// The cascade of a run, loaded on a thread of its own for a live camera; whichever of the run
// and the loader lets go last frees it.
struct OpencvWrapper::CascadeLoad {
    std::mutex mutex;
    std::optional<cv::CascadeClassifier> classifier;  // guarded by `mutex`
};

// One piece of picture work of a live run, shared with its worker.
struct OpencvWrapper::Job {
    std::mutex mutex;
    bool done = false;  // guarded by `mutex`
};

// What a calibration step shows, made with its face search: the mirrored preview and, with a
// face, the mirrored countdown picture with the face's box.
struct OpencvWrapper::Shown {
    QImage preview;
    QImage countdown;
};

// The tracker and its box for one picture: written by the work, read once it is done.
struct OpencvWrapper::Track {
    cv::Ptr<cv::legacy::TrackerMOSSE> tracker;
    cv::Rect2d box;
    bool ok = false;
};

OpencvWrapper::OpencvWrapper(QObject* parent) : QObject(parent) {}

OpencvWrapper::~OpencvWrapper() {
    cancel();
}

std::string OpencvWrapper::defaultCascadePath() {
    return "/usr/share/opencv4/haarcascades/haarcascade_frontalface_alt.xml";
}

void OpencvWrapper::videoCapture(Completion completion) {
    cancel();
    completion_ = std::move(completion);
    running_ = true;
    isCalibrating_ = true;
    calibrationCountdown_ = static_cast<std::int32_t>(timeout);
    calibrationTimeUp_ = stopRequested_ = closeRequested_ = false;
    previousX_ = previousY_ = 0;
    countdownStarted_ = false;

    camera_ = std::make_unique<platform::CameraReader>(platform::openCamera(webCamTag));
    cascade_ = std::make_shared<CascadeLoad>();
    if (camera_->isLive()) {
        std::thread([load = cascade_, path = cascadePath] {
            auto classifier = FaceDetector::loadCascade(path);
            std::lock_guard lock(load->mutex);
            load->classifier = std::move(classifier);
        }).detach();
    } else {
        cascade_->classifier = FaceDetector::loadCascade(cascadePath);
    }
    lastPictureAt_ = platform::scheduler().now();
    auto& centre = platform::notifications();
    resetCamObserver_ = centre.addObserver("resetCam", [this](auto&) { cameraReset(); });
    cameraResetObserver_ = centre.addObserver("CameraReset", [this](auto&) { cameraReset(); });
    // Recorded pictures are set up at once, so a start that cannot work ends here.
    setUpStep();
}

// Waits, a poll at a time, for the camera to open and the cascade to load; a start that cannot
// work ends before any window opens.
void OpencvWrapper::setUpStep() {
    const auto cameraState = camera_->state();
    std::optional<bool> cascadeLoaded;
    {
        std::lock_guard lock(cascade_->mutex);
        if (cascade_->classifier) cascadeLoaded = !cascade_->classifier->empty();
    }
    if (cameraState == platform::CameraReader::State::Opening || !cascadeLoaded) {
        // A camera whose opening never ends sends no picture either.
        if (cameraState == platform::CameraReader::State::Opening &&
            platform::scheduler().now() - lastPictureAt_ > noFrameTimeLimit) {
            resetAndFinish(CaptureEnd::NoFrames);
            return;
        }
        stepTimer_ = platform::scheduler().schedule(picturePoll, [this] { step(); });
        return;
    }
    if (cameraState == platform::CameraReader::State::Closed || !*cascadeLoaded) {
        resetAndFinish(cameraState == platform::CameraReader::State::Closed
                           ? CaptureEnd::NoCamera
                           : CaptureEnd::NoCascade);
        return;
    }
    {
        std::lock_guard lock(cascade_->mutex);
        detector_ = std::make_shared<FaceDetector>(std::move(*cascade_->classifier));
    }
    beginRun();
}

void OpencvWrapper::beginRun() {
    windows_ = std::make_unique<CameraWindows>();
    windows_->namedWindow(noFaceWindowName);
    windows_->setFullScreen(noFaceWindowName);
    windows_->moveWindow(noFaceWindowName, 0, 0);
    keyFilter_ = std::make_unique<StopKeyFilter>([this] { stopKeyPressed(); });
    lastPictureAt_ = platform::scheduler().now();
    stepTimer_ = platform::scheduler().schedule(platform::Duration::zero(), [this] { step(); });
}

void OpencvWrapper::cameraReset() {
    isCalibrating_ = true;
    closeRequested_ = true;
}

void OpencvWrapper::resetEveryThing() {
    stopRequested_ = true;
}

void OpencvWrapper::endCapture() {
    if (camera_) camera_->close();
    closeRequested_ = true;
}

void OpencvWrapper::cancel() {
    if (running_) tearDown();
    completion_ = nullptr;
}

void OpencvWrapper::step() {
    if (closeRequested_) {
        resetAndFinish(CaptureEnd::Closed);
        return;
    }
    if (!detector_)
        setUpStep();
    else if (!takePicture())
        return;
    else if (isCalibrating_)
        calibrationStep();
    else
        trackingStep();
}

// Takes the step's picture into `frame_`; false when the step ended for now, to look again
// shortly or because the camera sent nothing for too long.
bool OpencvWrapper::takePicture() {
    const bool came = camera_->takeNext(frame_);
    const auto now = platform::scheduler().now();
    if (came && !frame_.empty()) {
        lastPictureAt_ = now;
        return true;
    }
    if (now - lastPictureAt_ > noFrameTimeLimit) {
        resetAndFinish(CaptureEnd::NoFrames);
        return false;
    }
    if (came) return true;
    stepTimer_ = platform::scheduler().schedule(picturePoll, [this] { step(); });
    return false;
}

// Picture work of a live camera runs on a thread of its own while the main thread looks for
// its end a poll at a time; recorded pictures are worked on in step. The work shares only what
// it is given: nothing on the main thread touches that until the work is done, and a run that
// ends meanwhile only lets go of it.
void OpencvWrapper::offMain(std::function<void()> work, void (OpencvWrapper::*then)()) {
    if (!camera_->isLive()) {
        work();
        (this->*then)();
        return;
    }
    auto job = std::make_shared<Job>();
    job_ = job;
    std::thread([job, work = std::move(work)] {
        work();
        std::lock_guard lock(job->mutex);
        job->done = true;
    }).detach();
    awaitJob(then);
}

void OpencvWrapper::awaitJob(void (OpencvWrapper::*then)()) {
    {
        std::lock_guard lock(job_->mutex);
        if (!job_->done) {
            stepTimer_ =
                platform::scheduler().schedule(picturePoll, [this, then] { awaitJob(then); });
            return;
        }
    }
    job_.reset();
    (this->*then)();
}

void OpencvWrapper::calibrationStep() {
    // The preview costs no second wait: the newest picture, the same one when none came since.
    camera_->takeNewest(preview_);
    if (!preview_.empty()) lastPictureAt_ = platform::scheduler().now();
    auto shown = std::make_shared<Shown>();
    shown_ = shown;
    std::optional<std::string> countdown;
    if (doCalibrationRequired) countdown = countdownText + std::to_string(calibrationCountdown_);
    offMain(
        [detector = detector_, frame = frame_, preview = preview_, shown, countdown,
         now = platform::scheduler().now()]() mutable {
            detector->detect(frame, now);
            if (!preview.empty()) {
                cv::flip(preview, preview, 1);
                shown->preview = CameraImageWindow::imageFromMat(preview);
            }
            if (!countdown || !detector->seesFace()) return;
            // The box goes on before mirroring, so it sits on the mirrored face.
            cv::rectangle(frame, detector->faceInFrame(), faceBoxColour, 1, cv::LINE_8, 0);
            cv::flip(frame, frame, 1);
            cv::putText(frame, *countdown, countdownOrigin, cv::FONT_HERSHEY_PLAIN, 1.25,
                        countdownColour, 2, cv::LINE_8, false);
            shown->countdown = CameraImageWindow::imageFromMat(frame);
        },
        &OpencvWrapper::calibrationDetected);
}

void OpencvWrapper::calibrationDetected() {
    const auto shown = std::exchange(shown_, nullptr);
    if (!shown->preview.isNull()) {
        windows_->showImage(noFaceWindowName, shown->preview);
        windows_->moveWindow(noFaceWindowName, 0, 0);
    }
    if (!detector_->seesFace()) {
        report(&OpenCVProtocol::resetValue);
        waitForKey(KeyWait::NoFace);
        return;
    }
    if (delegate) delegate->toggleNoFaceFound(true);
    if (!calibrationTimeUp_ && doCalibrationRequired)
        countdownFrame(shown->countdown);
    else
        startTracker();
}

void OpencvWrapper::countdownFrame(const QImage& image) {
    if (!countdownStarted_) {
        countdownStarted_ = true;
        auto& scheduler = platform::scheduler();
        countdownTicker_ =
            scheduler.repeat(platform::seconds(1.0), [this] { --calibrationCountdown_; });
        const auto seconds =
            std::clamp<std::int64_t>(timeout, 0, std::numeric_limits<std::int32_t>::max());
        countdownEnd_ = scheduler.schedule(platform::seconds(static_cast<double>(seconds)), [this] {
            --calibrationCountdown_;
            calibrationTimeUp_ = true;
            countdownTicker_.cancel();
        });
    }
    windows_->namedWindow(cameraWindowName);
    windows_->moveWindow(cameraWindowName, 0, 0);
    windows_->showImage(cameraWindowName, image);
    waitForKey(KeyWait::Countdown);
}

void OpencvWrapper::startTracker() {
    camera_->takeNewest(frame_);
    auto track = std::make_shared<Track>();
    track->box = cv::Rect2d(detector_->faceInFrame());
    track_ = track;
    // Without a picture to seed the tracker the face is not seen in this frame.
    if (frame_.empty() || track->box.area() <= 0) {
        trackerStarted();
        return;
    }
    offMain(
        [track, frame = frame_] {
            try {
                track->tracker = cv::legacy::TrackerMOSSE::create();
                track->ok = track->tracker->init(frame, track->box);
            } catch (const cv::Exception& error) {
                std::cerr << "The face tracker could not start: " << error.what() << std::endl;
            }
        },
        &OpencvWrapper::trackerStarted);
}

void OpencvWrapper::trackerStarted() {
    const auto track = std::exchange(track_, nullptr);
    if (!track->ok) {
        report(&OpenCVProtocol::resetValue);
        waitForKey(KeyWait::NoFace);
        return;
    }
    tracker_ = track->tracker;
    trackBox_ = track->box;
    windows_->destroyAllWindows();
    isCalibrating_ = false;
    stepTimer_ = platform::scheduler().schedule(platform::Duration::zero(), [this] { step(); });
}

void OpencvWrapper::trackingStep() {
    auto track = std::make_shared<Track>();
    track->tracker = tracker_;
    track->box = trackBox_;
    track_ = track;
    if (frame_.empty()) {
        tracked();
        return;
    }
    offMain(
        [track, frame = frame_] {
            try {
                track->ok = track->tracker->update(frame, track->box);
            } catch (const cv::Exception& error) {
                std::cerr << "The face tracker failed: " << error.what() << std::endl;
            }
        },
        &OpencvWrapper::tracked);
}

void OpencvWrapper::tracked() {
    const auto track = std::exchange(track_, nullptr);
    trackBox_ = track->box;
    // An empty picture, or a box that is no number, is a lost face.
    if (!track->ok || !fitsInCorner(trackBox_.x) || !fitsInCorner(trackBox_.y)) {
        trackLost();
        if (delegate) delegate->toggleNoFaceFound(false);
        finish(CaptureEnd::TrackLost);
        return;
    }
    const auto bx = static_cast<std::int32_t>(trackBox_.x);
    const auto by = static_cast<std::int32_t>(trackBox_.y);
    // The previous box lay partly beyond the left or top edge: calibrate afresh, though this
    // frame's position is still reported before the run ends for the restart.
    const bool beyondEdge = previousX_ < 0 || previousY_ < 0;
    if (beyondEdge) trackLost();
    if (delegate)
        delegate->transferValueToSwift(smoothedCorner(previousX_, bx),
                                       smoothedCorner(previousY_, by));
    if (beyondEdge) {
        finish(CaptureEnd::TrackLost);
        return;
    }
    if (stopRequested_) {
        stopRequested_ = false;
        report(&OpenCVProtocol::resetValue);
        report(&OpenCVProtocol::resetAppIconValue);
        delegate = nullptr;
        finish(CaptureEnd::StopRequested);
        return;
    }
    previousX_ = bx;
    previousY_ = by;
    waitForKey(KeyWait::Tracking);
}

void OpencvWrapper::trackLost() {
    calibrationCountdown_ = static_cast<std::int32_t>(timeout);
    isCalibrating_ = true;
    std::cout << "\nNOT FOUNDDDD" << std::endl;
    calibrationTimeUp_ = false;
    report(&OpenCVProtocol::resetValue);
    report(&OpenCVProtocol::restartEverything);
    countdownStarted_ = false;
}

void OpencvWrapper::waitForKey(KeyWait kind) {
    keyWait_ = kind;
    // A stop key pressed while no wait ran is the answer of this wait.
    const auto delay = stopKeyPending_ ? platform::Duration::zero() : keyWait;
    stepTimer_ = platform::scheduler().schedule(delay, [this] { keyWaitEnded(); });
}

void OpencvWrapper::stopKeyPressed() {
    stopKeyPending_ = true;
    // The key ends the wait at once; the run ends in the scheduler's turn, not in the filter.
    if (keyWait_ != KeyWait::None)
        stepTimer_ =
            platform::scheduler().schedule(platform::Duration::zero(), [this] { keyWaitEnded(); });
}

void OpencvWrapper::keyWaitEnded() {
    const auto kind = std::exchange(keyWait_, KeyWait::None);
    if (!std::exchange(stopKeyPending_, false)) {
        step();
        return;
    }
    report(&OpenCVProtocol::resetValue);
    if (kind == KeyWait::Countdown) report(&OpenCVProtocol::resetAppIconValue);
    finish(CaptureEnd::StopKey);
}

// The end of a run that tells the delegate to reset both its values and its icon.
void OpencvWrapper::resetAndFinish(CaptureEnd end) {
    report(&OpenCVProtocol::resetValue);
    report(&OpenCVProtocol::resetAppIconValue);
    finish(end);
}

void OpencvWrapper::finish(CaptureEnd end) {
    tearDown();
    if (auto done = std::exchange(completion_, nullptr)) done(end);
}

// Closes the windows and the camera with everything else the run holds.
void OpencvWrapper::tearDown() {
    running_ = false;
    keyWait_ = KeyWait::None;
    stopKeyPending_ = false;
    stepTimer_.cancel();
    countdownTicker_.cancel();
    countdownEnd_.cancel();
    resetCamObserver_.remove();
    cameraResetObserver_.remove();
    keyFilter_.reset();
    windows_.reset();
    tracker_.release();
    job_.reset();
    shown_.reset();
    track_.reset();
    detector_.reset();
    cascade_.reset();
    camera_.reset();
    frame_.release();
    preview_.release();
}

void OpencvWrapper::report(void (OpenCVProtocol::*message)()) {
    if (delegate) (delegate->*message)();
}
