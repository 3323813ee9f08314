#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// Renames an unreadable settings file to "<name>.damaged-<date>-<time>" beside it, never over
// another file, so nothing of it is lost; the new path, or nothing when it could not be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);

}  // namespace platform
