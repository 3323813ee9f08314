#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <cstdint>
#include <memory>

#include "Screens/hands-free/OpenCVProtocol.h"
#include "Screens/hands-free/OpencvWrapper.h"
#include "Screens/hands-free/blackWC.h"
#include "model/HandsFreeModel.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"

// The engine of hands-free mode: runs the camera loop with itself as its delegate and turns
// each reported head position into a pointer step. A controller whose view is never shown: it
// lives for one hands-free session and deletes itself when the session ends, after posting
// "resetCameraIcon". Only one session runs at a time; a new one ends the one before quietly.
class CameraViewController : public QObject, public OpenCVProtocol {
    Q_OBJECT
  public:
    explicit CameraViewController(QObject* parent = nullptr);

    // Starts the session and returns; the camera loop runs on the scheduler.
    Q_INVOKABLE void viewDidLoad() { setUpTracking(); }
    // Reads the hands-free settings, centres the pointer and starts one camera loop.
    void setUpTracking();

    void transferValueToSwift(std::int32_t x, std::int32_t y) override;
    void resetValue() override;
    // Queues a new loop with a new calibration; "resetCam" cancels it.
    void restartEverything() override;

    void applyFacePosition(std::int64_t x, std::int64_t y);
    void delayedAnchor(std::int64_t x, std::int64_t y);
    void movePointer();

    // The loop of this session now; absent once it ended.
    OpencvWrapper* wrapper() const { return wrapper_; }
    bool isRestartQueued() const { return restartTimer_.isActive(); }

    // Neutral head position, camera pixels.
    std::int64_t initialX = 0;
    std::int64_t initialY = 0;
    // The latest reported position.
    std::int64_t xVal = 0;
    std::int64_t yVal = 0;
    // The pointer step of the current report, points.
    double xPoint = 0;
    double yPoint = 0;
    // The pointer read at the start of a move, then the first stage's target x.
    QPointF locationMouse;
    // A reset arrived; the next report starts over.
    bool isResetTimer = false;
    std::shared_ptr<HandsFreeModel> handsFreeModel;
    bool isFirstTimeProcessingDone = false;
    // The dwell overlay this controller opened last.
    QPointer<::blackWC> blackWC;
    // Take the next report as the neutral point.
    bool isResetVal = false;
    // The pointer's height above the bottom of the main screen, kept here, within the screen.
    double yPos = 0;
    // The first report since start or reset has been handled.
    bool isFirstTime = false;
    // The previous report, camera pixels.
    double initialPointX = 0;
    double initialPointY = 0;
    // Stored speeds divided by 130.
    double horizontalSpeed = 0;
    double verticalSpeed = 0;
    bool shouldShowCalibration = false;
    // Dwell clicking for hands-free mode.
    bool autoClick = false;

  private:
    // The chosen camera's index when it is connected; else the first camera's, and the user is
    // told which one is missing.
    static int cameraThereFor(int chosen);
    void captureEnded(CaptureEnd end);
    void endSession(CaptureEnd end);
    void cancelRestart();
    void abandon();
    void releaseEndCaptureCallback();

    // The controller whose session runs.
    static inline QPointer<CameraViewController> current_;
    QPointer<OpencvWrapper> wrapper_;
    platform::TimerHandle restartTimer_;
    platform::ObserverToken restartCancelObserver_;
    bool sessionEnded_ = false;
    // The delayed anchor of the earliest report of the last 4 s.
    platform::TimerHandle anchor_;
};
