#pragma once

#include <opencv2/videoio.hpp>

#include <optional>
#include <string>

#include "platform/camera/FrameSource.h"

namespace platform {

// Pictures from a V4L2 camera or a video file, through OpenCV's capture.
class VideoCaptureFrameSource final : public FrameSource {
  public:
    // The camera at /dev/video<node>, opened by `open`; without a node a camera that is not
    // there, which never opens.
    explicit VideoCaptureFrameSource(std::optional<int> node);
    // A video file, opened at once and read frame by frame; empty images after its last frame.
    explicit VideoCaptureFrameSource(const std::string& path);

    bool open(cv::Size size) override;
    bool isOpened() const override { return capture_.isOpened(); }
    bool isLive() const override { return live_; }
    void read(cv::Mat& frame) override;
    void release() override { capture_.release(); }

  private:
    std::optional<int> node_;
    bool live_ = false;
    cv::VideoCapture capture_;
};

}  // namespace platform
