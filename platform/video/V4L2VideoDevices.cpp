#include "platform/video/V4L2VideoDevices.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>

namespace platform {

std::vector<VideoNode> V4L2VideoDevices::nodes() {
    std::vector<VideoNode> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("video", 0) != 0) continue;
        VideoNode node;
        const char* digits = name.c_str() + 5;
        const auto [end, parsed] = std::from_chars(digits, name.c_str() + name.size(), node.number);
        if (parsed != std::errc() || end != name.c_str() + name.size()) continue;
        // Non-blocking: asking a busy camera for its capabilities must not wait.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        v4l2_capability caps{};
        const bool answered = ::ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0;
        ::close(fd);
        if (!answered) continue;
        node.card.assign(reinterpret_cast<const char*>(caps.card),
                         strnlen(reinterpret_cast<const char*>(caps.card), sizeof caps.card));
        node.capabilities = caps.capabilities;
        node.deviceCaps = caps.device_caps;
        found.push_back(std::move(node));
    }
    return found;
}

}  // namespace platform
