#pragma once

#include <QString>

#include <cstdint>

// The character that the key with `keyCode` types with no modifier in the current layout, as
// one UTF-16 unit; empty when it types none.
QString characterForKeyCode(std::uint16_t keyCode);

// Finds the key code that types a character in the layout that was current at the first
// lookup: the reverse of characterForKeyCode over the key codes 0 to 127.
class KeyCodeConversion {
  public:
    static constexpr std::uint16_t noKey = 0xFFFF;

    // The lowest key code typing the first UTF-16 unit of `character` with no modifier; `noKey`
    // when no key does (an upper-case letter needs shift) or the text is empty.
    std::uint16_t keyCodeForChar(const QString& character) const;
};
