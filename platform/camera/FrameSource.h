#pragma once

#include <opencv2/core/mat.hpp>

namespace platform {

// A stream of camera pictures, 8-bit BGR, read on the main thread.
class FrameSource {
  public:
    virtual ~FrameSource() = default;

    virtual bool isOpened() const = 0;
    // The next picture into `frame`, or an empty image when none came.
    virtual void read(cv::Mat& frame) = 0;
    // Closes the device; every later read gives an empty image.
    virtual void release() = 0;
};

}  // namespace platform
