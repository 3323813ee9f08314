#pragma once

#include <opencv2/videoio.hpp>

#include <string>

#include "platform/camera/FrameSource.h"

namespace platform {

// Pictures from a V4L2 camera or a video file, through OpenCV's capture.
class VideoCaptureFrameSource final : public FrameSource {
  public:
    // The camera with this index, 0 being the first.
    explicit VideoCaptureFrameSource(int cameraIndex);
    // A video file, frame by frame; empty images after its last frame.
    explicit VideoCaptureFrameSource(const std::string& path);

    bool isOpened() const override { return capture_.isOpened(); }
    void read(cv::Mat& frame) override;
    void release() override { capture_.release(); }

  private:
    cv::VideoCapture capture_;
};

}  // namespace platform
