#pragma once

#include "platform/windows/DesktopWindows.h"

namespace platform {

// The window manager's lists and requests of the EWMH hints (_NET_CLIENT_LIST,
// _NET_ACTIVE_WINDOW), on Qt's X connection; nothing on another Qt platform.
class X11DesktopWindows final : public DesktopWindows {
  public:
    bool canSwitchWindows() const override;
    std::vector<Window> openWindows() const override;
    bool activate(std::uint64_t id) override;
};

}  // namespace platform
