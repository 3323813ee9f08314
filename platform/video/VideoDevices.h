#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One video device node (/dev/videoN) as the driver describes it.
struct VideoNode {
    int number = 0;  // N of /dev/videoN
    std::string card;
    std::uint32_t capabilities = 0;  // V4L2 capabilities of the whole device
    std::uint32_t deviceCaps = 0;    // V4L2 device_caps of this node
};

// The video device nodes of the machine, in no particular order.
class VideoDevices {
  public:
    virtual ~VideoDevices() = default;
    virtual std::vector<VideoNode> nodes() = 0;
};

// One camera: a node that captures video. Metadata and output nodes are none.
struct Camera {
    int node;
    std::string name;
};

// The cameras in one numbering, by node number: the settings list them in it, and
// `openCamera(i)` opens the i-th.
std::vector<Camera> cameras(const std::vector<VideoNode>& nodes);
std::vector<Camera> cameras();
// The node of the i-th camera; none past the last.
std::optional<int> cameraNode(int cameraIndex);

}  // namespace platform
