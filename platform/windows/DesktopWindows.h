#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

// The user's application windows as the window manager lists them, and switching to one.
class DesktopWindows {
  public:
    struct Window {
        std::uint64_t id = 0;
        QString title;
        bool operator==(const Window&) const = default;
    };

    virtual ~DesktopWindows() = default;
    // Whether the window manager lists its windows and activates one on request; false without
    // one, or with one that follows no such hints.
    virtual bool canSwitchWindows() const = 0;
    // The windows a task bar would list, oldest first; none of the program's own.
    virtual std::vector<Window> openWindows() const = 0;
    // Asks the window manager to show, raise and focus the window.
    virtual bool activate(std::uint64_t id) = 0;
};

}  // namespace platform
