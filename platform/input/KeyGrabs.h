#pragma once

#include <cstdint>
#include <functional>

#include "platform/input/EventMonitors.h"

namespace platform {

// Takes a key combination for the program: while the token lives, other applications no
// longer receive it; global monitors still see it.
class KeyGrabs {
  public:
    virtual ~KeyGrabs() = default;
    // `keyCode` is the program's US key position; only Control, Option and Command in `flags`
    // count, and the combination holds with any other modifiers held too (Shift, Alt, Super, the
    // lock keys). `pressed` runs on the main thread at each press of the combination while the grab
    // holds, wherever the keys would have gone; a held key's repeats are no new presses. An
    // empty token when the desktop refused the grab.
    [[nodiscard]] virtual MonitorToken grabKey(std::uint16_t keyCode, ModifierFlags flags,
                                               std::function<void()> pressed) = 0;
};

}  // namespace platform
