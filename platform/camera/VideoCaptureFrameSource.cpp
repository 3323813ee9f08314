#include "platform/camera/VideoCaptureFrameSource.h"

namespace platform {

VideoCaptureFrameSource::VideoCaptureFrameSource(int cameraIndex)
    : capture_(cameraIndex, cv::CAP_V4L2) {}

VideoCaptureFrameSource::VideoCaptureFrameSource(const std::string& path)
    : capture_(path, cv::CAP_ANY) {}

void VideoCaptureFrameSource::read(cv::Mat& frame) {
    // A failed read may leave the previous picture in `frame`; it must read as no picture.
    if (!capture_.isOpened() || !capture_.read(frame)) frame.release();
}

}  // namespace platform
