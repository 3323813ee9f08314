#pragma once

#include <cstdint>
#include <string_view>

#include "Screens/keyboard/LayoutKeystroke.h"
#include "platform/input/EventPoster.h"

// The keystrokes the key typing service and the layout tables post. Key codes are US key
// positions; an event that cannot be posted is skipped and the rest still go out.

// One key-down and key-up of `keyCode`, both with `flags`.
void postKeyPair(std::uint16_t keyCode, platform::ModifierFlags flags);

// One pair with exactly shift and option as given, none of the keyboard's other modifiers.
LayoutKeystroke postKeyWithShiftOption(std::uint16_t keyCode, bool shift, bool option);

// A dead key and the key it accents. The character they compose is typed as it is, so the
// accent arrives whatever input method the receiving application uses; keys that compose
// nothing go out as the two pairs.
LayoutKeystroke postDeadKeySequence(std::uint16_t firstKeyCode, bool firstShift, bool firstOption,
                                    std::uint16_t secondKeyCode, bool secondShift,
                                    bool secondOption);

// Types each character in turn as it is, without modifiers.
LayoutKeystroke typeCharacters(std::u32string_view characters);
