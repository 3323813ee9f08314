#pragma once

#include <QLabel>
#include <QPointF>
#include <QPointer>

#include <atomic>
#include <memory>
#include <vector>

#include "Screens/hands-free/CaptureSession.h"
#include "Screens/hands-free/CaptureSessionDelegate.h"
#include "Screens/hands-free/FaceView.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/windows/WindowController.h"

class QAction;
class VNRequestCaptureDelegate;
namespace platform {
class FaceLandmarks;
}

// The vision tracker's window: the camera preview, face landmarks found on every picture off
// the main thread, and the movement of the face's median line turned into a pointer step that
// a tick adds to the pointer. The camera runs while the window is shown, the tick while the
// camera runs.
class CameraCV : public platform::WindowController, public CaptureSessionDelegate {
    Q_OBJECT
  public:
    CameraCV();
    ~CameraCV() override;

    // The median line's points in the landmark layer's normalised coordinates (y upwards); the
    // third point is followed. Lines of fewer than three points are skipped.
    void updatePointerStep(const std::vector<QPointF>& medianLine);
    void timerAction() { moveCursor(); }
    void moveCursor();

    void sessionRunningChanged(bool running) override;
    void handleOcclusionChange(bool visible);
    void clearFaceViews();
    void refreshFaceViews();

    // Each flips its setting and returns the state its menu item shows.
    bool toggleTracking();
    bool toggleLowPower();
    bool toggleHideFaces();
    bool toggleClassification();

    CaptureSession& captureSession() { return *captureSession_; }
    QPointF step() const { return {xPoint_, yPoint_}; }
    bool hasAnchor() const { return isFirstTime_; }
    std::vector<QPointer<FaceView>> faceViews;
    QLabel* statusView() const { return statusView_; }
    QLabel* eyeView() const { return eyeView_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setUpViews();
    void configureWindow();
    void startCapture();
    void addLandmarksRequest();
    void showPreview(const cv::Mat& picture);
    void addMenuItem(const QString& title, bool checked, bool (CameraCV::*toggle)());

    VNRequestCaptureDelegate& requestDelegate_;
    std::unique_ptr<CaptureSession> captureSession_;
    std::unique_ptr<platform::FaceLandmarks> landmarks_;
    bool hideFace_ = false;
    bool isFirstTime_ = false;
    double initialPointX_ = 0;
    double initialPointY_ = 0;
    double xPoint_ = 0;
    double yPoint_ = 0;
    QPointF locationMouse_;
    double yPos_ = 0;

    QLabel* cameraView_ = nullptr;
    QLabel* statusView_ = nullptr;
    QLabel* eyeView_ = nullptr;
    std::atomic<bool> previewPending_ = false;
    platform::TimerHandle startStep_;
    platform::TimerHandle tick_;
};
