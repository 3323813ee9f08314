#pragma once

#include <QString>

#include <optional>

namespace platform {

// The session's accessibility bus, as its launcher on the session bus describes it.
namespace accessibility_bus {

// The accessibility bus that the session bus names, when that bus accepts a connection.
std::optional<QString> reachableAddress();
// Whether toolkits are asked to expose their elements (org.a11y.Status IsEnabled).
bool isEnabled();
// Asks every toolkit of the session to expose its elements; false when the launcher refused.
bool enable();

}  // namespace accessibility_bus
}  // namespace platform
