#pragma once

#include <cstdint>
#include <vector>

#include "platform/windows/DesktopWindows.h"

namespace fakes {

// The windows a test says are open; records the windows asked to be activated.
class FakeDesktopWindows final : public platform::DesktopWindows {
  public:
    bool switching = true;
    std::vector<Window> windows;
    std::vector<std::uint64_t> activated;

    bool canSwitchWindows() const override { return switching; }
    std::vector<Window> openWindows() const override { return windows; }
    bool activate(std::uint64_t id) override {
        activated.push_back(id);
        return true;
    }
};

}  // namespace fakes
