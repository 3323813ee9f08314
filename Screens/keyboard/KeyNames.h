#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Key names are the names of the US keys ("A", "7", ";", "return", "PGUP", "F1"), compared
// exactly: "a" is no key name.

// The US key code of a name; 0 (the "A" key) for a name outside the US table.
std::uint16_t usKeyCode(const QString& name);

// The key code of a key that types no character, alike in every layout table (the US table's
// named keys and F13 to F15); absent for any other name.
std::optional<std::uint16_t> nonCharacterKeyCode(const QString& name);
