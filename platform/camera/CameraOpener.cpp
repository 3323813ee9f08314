#include "platform/camera/CameraOpener.h"

#include "platform/camera/VideoCaptureFrameSource.h"
#include "platform/video/VideoDevices.h"

namespace platform {
namespace {

CameraOpener& installedOpener() {
    static CameraOpener opener;
    return opener;
}

}  // namespace

std::unique_ptr<FrameSource> openCamera(int cameraIndex) {
    if (const auto& opener = installedOpener()) return opener(cameraIndex);
    return std::make_unique<VideoCaptureFrameSource>(cameraNode(cameraIndex));
}

void setCameraOpener(CameraOpener opener) {
    installedOpener() = std::move(opener);
}

}  // namespace platform
