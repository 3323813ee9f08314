#pragma once

#include <functional>
#include <optional>

namespace platform {

// The desktop's screen reader, switched explicitly and read back.
class ScreenReader {
  public:
    virtual ~ScreenReader() = default;
    // False when the desktop has no screen reader setting to change. Switching off also ends
    // a screen reader that launch() started.
    virtual bool setEnabled(bool enabled) = 0;
    // Absent when the desktop has no screen reader setting.
    virtual std::optional<bool> isEnabled() const = 0;
    // Whether a screen reader runs in the user's session now: a desktop whose session does not
    // follow the setting starts none.
    virtual bool isRunning() const = 0;
    // Starts the desktop's screen reader without waiting; false when none is installed.
    // `ended` runs when the started reader has ended, or could not start.
    virtual bool launch(std::function<void()> ended) = 0;
    // Opens the screen reader's own preferences without waiting; false when no screen reader
    // is installed.
    virtual bool openPreferences() = 0;
};

}  // namespace platform
