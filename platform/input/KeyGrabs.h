#pragma once

#include <cstdint>

#include "platform/input/EventMonitors.h"

namespace platform {

// Takes a key combination for the program: while the token lives, other applications no
// longer receive it; global monitors still see it.
class KeyGrabs {
  public:
    virtual ~KeyGrabs() = default;
    // `keyCode` is the program's US key position; only Control, Option and Command in `flags`
    // count. An empty token when the desktop refused the grab.
    [[nodiscard]] virtual MonitorToken grabKey(std::uint16_t keyCode, ModifierFlags flags) = 0;
};

}  // namespace platform
