#pragma once

#include <optional>

namespace platform {

// The desktop's screen reader, switched explicitly and read back.
class ScreenReader {
  public:
    virtual ~ScreenReader() = default;
    // False when the desktop has no screen reader setting to change.
    virtual bool setEnabled(bool enabled) = 0;
    // Absent when the desktop has no screen reader setting.
    virtual std::optional<bool> isEnabled() const = 0;
};

}  // namespace platform
