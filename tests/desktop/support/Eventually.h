#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace desktop {

// Polls `done` every `interval` until it holds or `timeout` passes; for waits on another
// process's windows, which announce nothing.
inline bool eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                       std::chrono::milliseconds interval = std::chrono::milliseconds(2)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

}  // namespace desktop
