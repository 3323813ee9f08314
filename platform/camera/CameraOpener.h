#pragma once

#include <functional>
#include <memory>

#include "platform/camera/FrameSource.h"

namespace platform {

using CameraOpener = std::function<std::unique_ptr<FrameSource>(int cameraIndex)>;

// Opens the camera with this index (0 the first); the result may be closed when there is no
// such camera.
std::unique_ptr<FrameSource> openCamera(int cameraIndex);
// Serves `openCamera` from `opener` instead of the real cameras; an empty opener restores them.
// For tests and benchmarks, which feed recorded pictures.
void setCameraOpener(CameraOpener opener);

}  // namespace platform
