#pragma once

#include <opencv2/core/mat.hpp>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/camera/FrameSource.h"

class CaptureSessionDelegate;
class VNRequestCaptureDelegate;

// The vision tracker's camera: the first camera, read on a reader thread of its own while the
// session runs; each picture goes to the capture delegate and the preview there. Pictures are
// read one at a time, so a late one is never queued behind others. Used from the main thread.
class CaptureSession {
  public:
    // Called on the reader thread with each picture.
    using Preview = std::function<void(const cv::Mat& picture)>;

    CaptureSession();
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    // False without a camera: nothing to preview and no picture is ever read.
    bool hasPreview() const { return source_ != nullptr; }
    bool isRunning() const { return running_; }
    void start();
    void stop();

    // On at creation: at most 2 pictures a second.
    bool lowPower() const;
    void setLowPower(bool on);

    // Not owned; both must outlive the session or be cleared first.
    CaptureSessionDelegate* sessionDelegate = nullptr;
    void setCaptureDelegate(VNRequestCaptureDelegate* delegate);
    void setPreview(Preview preview);

  private:
    void readFrames();

    std::unique_ptr<platform::FrameSource> source_;
    bool running_ = false;
    std::thread reader_;

    mutable std::mutex mutex_;  // guards what follows, shared with the reader
    std::condition_variable wake_;
    bool stopping_ = false;
    bool lowPower_ = true;
    VNRequestCaptureDelegate* captureDelegate_ = nullptr;
    Preview preview_;
};
