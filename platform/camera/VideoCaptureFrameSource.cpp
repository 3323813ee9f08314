#include "platform/camera/VideoCaptureFrameSource.h"

namespace platform {

VideoCaptureFrameSource::VideoCaptureFrameSource(std::optional<int> node)
    : node_(node), live_(true) {}

VideoCaptureFrameSource::VideoCaptureFrameSource(const std::string& path)
    : capture_(path, cv::CAP_ANY) {}

bool VideoCaptureFrameSource::open(cv::Size size) {
    if (!node_ || capture_.isOpened()) return capture_.isOpened();
    // The size goes with the open so the driver starts streaming at it, not at its default.
    std::vector<int> parameters;
    if (!size.empty())
        parameters = {cv::CAP_PROP_FRAME_WIDTH, size.width, cv::CAP_PROP_FRAME_HEIGHT, size.height};
    return capture_.open(*node_, cv::CAP_V4L2, parameters);
}

void VideoCaptureFrameSource::read(cv::Mat& frame) {
    // A failed read may leave the previous picture in `frame`; it must read as no picture.
    if (!capture_.isOpened() || !capture_.read(frame)) frame.release();
}

}  // namespace platform
