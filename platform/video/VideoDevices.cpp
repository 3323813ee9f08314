#include "platform/video/VideoDevices.h"

#include <linux/videodev2.h>

#include <algorithm>

#include "platform/Platform.h"

namespace platform {

std::vector<Camera> cameras(const std::vector<VideoNode>& nodes) {
    std::vector<Camera> found;
    for (const auto& node : nodes) {
        // A node's own capabilities are in device_caps when the driver gives them.
        const auto caps =
            node.capabilities & V4L2_CAP_DEVICE_CAPS ? node.deviceCaps : node.capabilities;
        if (caps & V4L2_CAP_VIDEO_CAPTURE) found.push_back({node.number, node.card});
    }
    std::sort(found.begin(), found.end(),
              [](const Camera& a, const Camera& b) { return a.node < b.node; });
    return found;
}

std::vector<Camera> cameras() {
    return cameras(videoDevices().nodes());
}

std::optional<int> cameraNode(int cameraIndex) {
    const auto list = cameras();
    if (cameraIndex < 0 || std::size_t(cameraIndex) >= list.size()) return std::nullopt;
    return list[std::size_t(cameraIndex)].node;
}

}  // namespace platform
