#pragma once

#include <opencv2/core/mat.hpp>

namespace platform {

// A stream of camera pictures, 8-bit BGR. Opening and reading may block for as long as the
// device takes, so a live camera is only opened and read off the main thread (CameraReader).
class FrameSource {
  public:
    virtual ~FrameSource() = default;

    // Opens the device asking for pictures of `size` (any size when empty); a source that
    // opened when it was made only says whether it is open.
    virtual bool open(cv::Size size) { return isOpened(); }
    virtual bool isOpened() const = 0;
    // A camera with a frame clock of its own, as against recorded pictures (a video file)
    // that come as fast as they are read.
    virtual bool isLive() const { return false; }
    // The next picture into `frame`, or an empty image when none came.
    virtual void read(cv::Mat& frame) = 0;
    // Closes the device; every later read gives an empty image.
    virtual void release() = 0;
};

}  // namespace platform
