#pragma once

#include <chrono>
#include <functional>

namespace desktop {

// Runs the Qt event loop, and then `pump` (a peer's events, say) when given, until `done` holds
// or `timeout` passes; whether it held. It sleeps while nothing happens, waking every few
// milliseconds for `pump` and `done`, so that tests run side by side leave the servers the CPU.
bool runEventsUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::seconds(3),
                    const std::function<void()>& pump = {});

}  // namespace desktop
