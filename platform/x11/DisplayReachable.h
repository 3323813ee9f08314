#pragma once

#include <optional>
#include <string>

namespace platform {

// Why the program's X display cannot be reached, as one line for the user; nothing when it can,
// or when Qt is told to run on another platform than X11.
std::optional<std::string> unreachableDisplay();

}  // namespace platform
