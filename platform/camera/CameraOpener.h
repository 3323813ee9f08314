#pragma once

#include <functional>
#include <memory>

#include "platform/camera/FrameSource.h"

namespace platform {

using CameraOpener = std::function<std::unique_ptr<FrameSource>(int cameraIndex)>;

// The camera with this index (0 the first) in the numbering of `cameras()`, not yet opened: its
// `open` may block, so a live camera is opened where a blocked call holds nobody up (CameraReader).
std::unique_ptr<FrameSource> openCamera(int cameraIndex);
// Serves `openCamera` from `opener` instead of the real cameras; an empty opener restores them.
// For tests and benchmarks, which feed recorded pictures.
void setCameraOpener(CameraOpener opener);

}  // namespace platform
