#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string_view>

#include "Screens/keyboard/KeyModifiers.h"
#include "Screens/keyboard/LayoutKeystroke.h"

// The cells of the layout keystroke tables: how one key of a layout is typed through US
// keystrokes in one state of shift and option.
struct KeystrokeCell {
    enum class Kind {
        Key,      // a key code for the caller, posted with the user's modifiers
        Post,     // one US keystroke with exactly its own shift and option
        DeadKey,  // a dead key, then the key it accents
        Text,     // the characters themselves
    };
    struct Stroke {
        std::uint16_t code = 0;
        bool shift = false;
        bool option = false;
    };

    Kind kind = Kind::Key;
    Stroke first;
    Stroke second;
    bool needsShift = false;
    std::u32string_view text;
};

// One key of a table, by its US key name.
struct KeystrokeRow {
    const char* name;
    KeystrokeCell plain;
    KeystrokeCell shift;
    KeystrokeCell option;
    KeystrokeCell shiftOption;
};

// The cell forms, as the tables write them.
namespace keystroke_cells {

// K: the key code, with the user's shift.
constexpr KeystrokeCell key(std::uint16_t code) {
    return {KeystrokeCell::Kind::Key, {code}, {}, false, {}};
}
// K*: the key code, with the user's shift inverted.
constexpr KeystrokeCell keyFlipShift(std::uint16_t code) {
    return {KeystrokeCell::Kind::Key, {code}, {}, true, {}};
}
// =K, ⇧K, ⌥K, ⇧⌥K: the keystroke with exactly these modifiers.
constexpr KeystrokeCell bare(std::uint16_t code) {
    return {KeystrokeCell::Kind::Post, {code, false, false}, {}, false, {}};
}
constexpr KeystrokeCell withShift(std::uint16_t code) {
    return {KeystrokeCell::Kind::Post, {code, true, false}, {}, false, {}};
}
constexpr KeystrokeCell withOption(std::uint16_t code) {
    return {KeystrokeCell::Kind::Post, {code, false, true}, {}, false, {}};
}
constexpr KeystrokeCell withShiftOption(std::uint16_t code) {
    return {KeystrokeCell::Kind::Post, {code, true, true}, {}, false, {}};
}
// A › B: the dead keystroke A, then the keystroke B.
constexpr KeystrokeCell dead(KeystrokeCell deadKey, KeystrokeCell accented) {
    return {KeystrokeCell::Kind::DeadKey, deadKey.first, accented.first, false, {}};
}
// Characters typed as they are; none for an empty text.
constexpr KeystrokeCell text(std::u32string_view characters) {
    return {KeystrokeCell::Kind::Text, {}, {}, false, characters};
}

}  // namespace keystroke_cells

// The row of `name`; null when the table has none.
const KeystrokeRow* findKeystrokeRow(std::span<const KeystrokeRow> table, const QString& name);
// The cell of a state of shift and option.
const KeystrokeCell& keystrokeCell(const KeystrokeRow& row, bool shift, bool option);
// Posts a cell's keystrokes and returns `alreadyPosted`, or returns its key code.
LayoutKeystroke typeKeystrokeCell(const KeystrokeCell& cell);

// Looks `name` up in `table` and acts on the cell of the state of shift and option: returns a
// key code, or posts the cell's keystrokes and returns `alreadyPosted`. Names outside the table
// are the keys that type no character, "*" (key 28 with shift inverted) and, for any other
// name, key 0.
LayoutKeystroke layoutKeystroke(std::span<const KeystrokeRow> table, const QString& name,
                                const KeyModifiers& modifiers);
