#pragma once

#include "platform/video/VideoDevices.h"

namespace fakes {

// The device nodes a test lists; none at first.
class FakeVideoDevices final : public platform::VideoDevices {
  public:
    std::vector<platform::VideoNode> nodes() override {
        ++listings;
        return list;
    }
    std::vector<platform::VideoNode> list;
    int listings = 0;
};

}  // namespace fakes
