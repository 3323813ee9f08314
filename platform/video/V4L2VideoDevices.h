#pragma once

#include <string>

#include "platform/video/VideoDevices.h"

namespace platform {

// The nodes /dev/video* (or under another folder), asked for their capabilities.
class V4L2VideoDevices final : public VideoDevices {
  public:
    explicit V4L2VideoDevices(std::string folder = "/dev") : folder_(std::move(folder)) {}
    std::vector<VideoNode> nodes() override;

  private:
    std::string folder_;
};

}  // namespace platform
