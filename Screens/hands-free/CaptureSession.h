#pragma once

#include <opencv2/core/mat.hpp>

#include <functional>
#include <memory>

class CaptureSessionDelegate;
class VNRequestCaptureDelegate;

// The vision tracker's camera: the first camera, opened and read on a reader thread of its own
// while the session runs; each picture goes to the capture delegate and the preview there.
// Pictures are read one at a time, so a late one is never queued behind others. Used from the
// main thread, which never waits for the camera: the reader owns the device with the session,
// so a stop leaves a read in progress to end on its own.
class CaptureSession {
  public:
    // Called on the reader thread with each picture.
    using Preview = std::function<void(const cv::Mat& picture)>;

    CaptureSession();
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    // False without a camera: nothing to preview and no picture is ever read.
    bool hasPreview() const;
    bool isRunning() const { return running_; }
    void start();
    // Returns at once; no picture reaches the delegate or the preview afterwards.
    void stop();

    // On at creation: at most 2 pictures a second.
    bool lowPower() const;
    void setLowPower(bool on);

    // Not owned; both must outlive the session or be cleared first.
    CaptureSessionDelegate* sessionDelegate = nullptr;
    void setCaptureDelegate(VNRequestCaptureDelegate* delegate);
    void setPreview(Preview preview);

  private:
    struct Shared;
    struct Run;

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<Run> run_;
    bool running_ = false;
};
