#pragma once

#include <QImage>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <opencv2/core.hpp>
#include <opencv2/tracking.hpp>
#include <opencv2/tracking/tracking_legacy.hpp>

#include "Screens/hands-free/CameraWindows.h"
#include "Screens/hands-free/FaceDetector.h"
#include "Screens/hands-free/OpenCVProtocol.h"
#include "Screens/hands-free/StopKeyFilter.h"
#include "platform/camera/CameraReader.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"

// How a run of the camera loop ended.
enum class CaptureEnd {
    Closed,         // "resetCam", "CameraReset" or `endCapture`
    StopKey,        // "w" or "W"
    StopRequested,  // `resetEveryThing`, seen while tracking
    TrackLost,      // the delegate was asked to restart
    NoCamera,       // the camera could not be opened
    NoFrames,       // the camera sent no picture for `noFrameTimeLimit`
    NoCascade,      // the face cascade could not be loaded
};

// The camera tracking loop: turns camera pictures into head positions for its delegate. A run
// calibrates on the face with the cascade detector (showing the mirrored picture full screen
// and, when asked, a countdown), then follows it with a MOSSE tracker. Each iteration is one
// step on the scheduler, 25 ms apart where the loop waits for the stop key; everything a run
// holds (camera, windows, timers, observers, key filter) ends with it. A live camera is opened,
// its cascade loaded, its pictures read and worked on (face search, tracker, mirrored images)
// off the main thread: a step takes the newest picture or, when none came since the last, looks
// again shortly, and waits for its picture work the same way, so no step waits for the camera.
class OpencvWrapper : public QObject {
    Q_OBJECT
  public:
    using Completion = std::function<void(CaptureEnd)>;

    static constexpr const char* noFaceWindowName = "No Face Found";
    static constexpr const char* cameraWindowName = "Camera video";
    static constexpr const char* countdownText = "Callibration ends in : ";
    static constexpr platform::Duration keyWait = std::chrono::milliseconds(25);
    static constexpr platform::Duration noFrameTimeLimit = std::chrono::seconds(5);
    // How soon a step looks again for a camera still opening or a picture not yet come.
    static constexpr platform::Duration picturePoll = std::chrono::milliseconds(4);

    explicit OpencvWrapper(QObject* parent = nullptr);
    // A live run ends without reports.
    ~OpencvWrapper() override;

    // Show the countdown before tracking starts.
    bool doCalibrationRequired = false;
    // Index of the camera to open.
    std::int32_t webCamTag = 0;
    // Countdown length in seconds; its low 32 bits are counted down.
    std::int64_t timeout = 0;
    // Hears the loop's reports; it must outlive the run or be cleared.
    OpenCVProtocol* delegate = nullptr;
    std::string cascadePath = defaultCascadePath();

    // Debian's frontal face cascade.
    static std::string defaultCascadePath();

    // Starts a run and returns; `completion` hears how it ended. A failed start ends at once.
    void videoCapture(Completion completion = {});
    bool isRunning() const { return running_; }

    // Ends the run at the top of its next iteration.
    void cameraReset();
    // Ends the run at its next tracking step.
    void resetEveryThing();
    // Closes the camera; the run ends at its next iteration, as on "resetCam".
    void endCapture();
    // Ends a live run at once without reports or completion.
    void cancel();

    // The run's state, for tests.
    bool isCalibrating() const { return isCalibrating_; }
    std::int32_t calibrationCountdown() const { return calibrationCountdown_; }

  private:
    enum class KeyWait { None, NoFace, Countdown, Tracking };

    struct CascadeLoad;
    struct Job;
    struct Shown;
    struct Track;

    void step();
    void setUpStep();
    void beginRun();
    bool takePicture();
    void offMain(std::function<void()> work, void (OpencvWrapper::*then)());
    void awaitJob(void (OpencvWrapper::*then)());
    void calibrationStep();
    void calibrationDetected();
    void countdownFrame(const QImage& image);
    void startTracker();
    void trackerStarted();
    void trackingStep();
    void tracked();
    void trackLost();
    void waitForKey(KeyWait kind);
    void keyWaitEnded();
    void stopKeyPressed();
    void resetAndFinish(CaptureEnd end);
    void finish(CaptureEnd end);
    void tearDown();
    void report(void (OpenCVProtocol::*message)());

    // State of one run.
    bool running_ = false;
    Completion completion_;
    std::unique_ptr<platform::CameraReader> camera_;
    std::shared_ptr<CascadeLoad> cascade_;
    std::shared_ptr<FaceDetector> detector_;
    std::shared_ptr<Job> job_;
    std::shared_ptr<Shown> shown_;
    std::shared_ptr<Track> track_;
    cv::Ptr<cv::legacy::TrackerMOSSE> tracker_;
    std::unique_ptr<CameraWindows> windows_;
    std::unique_ptr<StopKeyFilter> keyFilter_;
    platform::ObserverToken resetCamObserver_;
    platform::ObserverToken cameraResetObserver_;
    platform::TimerHandle stepTimer_;
    platform::TimerHandle countdownTicker_;
    platform::TimerHandle countdownEnd_;
    cv::Mat frame_;
    cv::Mat preview_;
    cv::Rect2d trackBox_;
    std::int32_t previousX_ = 0;
    std::int32_t previousY_ = 0;
    bool countdownStarted_ = false;
    bool isCalibrating_ = true;
    std::int32_t calibrationCountdown_ = 8;
    bool calibrationTimeUp_ = false;
    bool stopRequested_ = false;
    bool closeRequested_ = false;
    KeyWait keyWait_ = KeyWait::None;
    bool stopKeyPending_ = false;
    platform::TimePoint lastPictureAt_{0};
};
