#pragma once

#include <cstdint>
#include <optional>

#include "platform/input/EventPoster.h"

namespace platform {

// What a key code types on the US keyboard of the system the key codes come from: its keysym,
// whether option stays a modifier (held as Alt) rather than choosing the keysym, and whether
// command goes out as Alt. Option with a character key picks that keyboard's option character
// or dead key (a no-break space for the space bar), unless control or command is held too,
// which makes the stroke a shortcut with Alt. With a key that types no character (tab, return,
// arrows, function keys) option is Alt, as the desktop's window keys want it (Alt+Tab, Alt+F4).
// Command with tab switches applications, as that system's own keys do: the desktop does it
// with Alt+Tab.
struct UsKeystroke {
    std::uint32_t keysym = 0;
    bool optionAsAlt = false;
    bool commandAsAlt = false;
    bool operator==(const UsKeystroke&) const = default;
};

// Absent for a key code that no key of the program's tables uses. With option, caps lock
// gives an option letter's capital where that keyboard's shift layer has it (å Å, ç Ç), and no
// other option character changes; otherwise caps lock is left to the receiver's case rules. Fn
// has no equivalent.
std::optional<UsKeystroke> usKeystroke(std::uint16_t keyCode, ModifierFlags flags);

// The accent, as a combining mark, that the dead key typed by `keyCode` with `flags` puts on the
// character after it; absent when that stroke types no dead key.
std::optional<char32_t> deadKeyAccent(std::uint16_t keyCode, ModifierFlags flags);

// `base` with the combining `accent` as one character; absent when Unicode has none.
std::optional<char32_t> accented(char32_t base, char32_t accent);

// The character that the US keyboard composes from the dead key typed by `deadKeyCode` with
// `deadFlags` and the key typed after it; absent when the first stroke is no dead key or the
// two make no single character (that keyboard then types the accent and the key apart).
std::optional<char32_t> composedCharacter(std::uint16_t deadKeyCode, ModifierFlags deadFlags,
                                          std::uint16_t keyCode, ModifierFlags flags);

// Absent for a number outside the media-key list.
std::optional<std::uint32_t> mediaKeysym(MediaKey key);

}  // namespace platform
