#pragma once

#include <opencv2/videoio.hpp>

#include <string>

#include "platform/camera/FrameSource.h"

namespace platform {

// Pictures from a V4L2 camera or a video file, through OpenCV's capture.
class VideoCaptureFrameSource final : public FrameSource {
  public:
    // The camera with this index, 0 being the first; opened by `open`.
    explicit VideoCaptureFrameSource(int cameraIndex);
    // A video file, opened at once and read frame by frame; empty images after its last frame.
    explicit VideoCaptureFrameSource(const std::string& path);

    bool open(cv::Size size) override;
    bool isOpened() const override { return capture_.isOpened(); }
    bool isLive() const override { return cameraIndex_ >= 0; }
    void read(cv::Mat& frame) override;
    void release() override { capture_.release(); }

  private:
    int cameraIndex_ = -1;
    cv::VideoCapture capture_;
};

}  // namespace platform
