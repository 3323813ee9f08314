#pragma once

#include <cstdint>

// One press and release of the media key of `keyType` (0 volume up, 1 volume down,
// 2 brightness up, 3 brightness down, 7 mute, 16 play, 17 next, 18 previous, 21 keyboard
// light up, 22 keyboard light down). It carries none of the keyboard's modifiers; a type
// without a media key posts nothing.
void postMediaKey(std::int32_t keyType);
