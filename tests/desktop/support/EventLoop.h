#pragma once

#include <chrono>
#include <functional>

namespace desktop {

class PeerWindow;

// Runs Qt's events, and reads the peer's when there is one, until `done` holds or `timeout`
// passes; whether it held.
bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                    PeerWindow* peer = nullptr);

}  // namespace desktop
