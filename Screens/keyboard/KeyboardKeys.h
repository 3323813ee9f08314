#pragma once

#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <span>
#include <vector>

#include "Screens/keyboard/StickyModifiers.h"

// The keyboard panel's keys: where each sits in the key area, what it shows when its caption
// never changes, and what a click on it does.

enum class KeyKind {
    // "Press A": the typing service's character keys.
    Character,
    // "Press tab": its navigation and function keys.
    Navigation,
    // A media key, or the function key while fn is on.
    Media,
    // A script of the program, or the function key while fn is on.
    Script,
    Modifier,
    // Releases the one-shot modifiers and types nothing.
    Escape,
    // Does nothing.
    Eject,
    ZoomOut,
    ZoomIn,
    Close,
    // The suggestion bar: a view, not a key.
    Suggestion,
};

// Whether a key fills its row's height or shares its column with another half-height key.
enum class KeyStack { Whole, Upper, Lower };

struct KeyboardKey {
    const char* outlet;
    KeyKind kind;
    // Width in key units; every row is 14.5 units wide.
    double width = 1;
    KeyStack stack = KeyStack::Whole;
    // The command text of the character, navigation, media and script keys.
    const char* command = nullptr;
    std::int32_t mediaKey = -1;
    const char* script = nullptr;
    StickyModifiers::Modifier modifier = StickyModifiers::Modifier::Shift;
    // The caption of a key whose caption never changes; null where the layout and the sticky
    // modifiers choose it.
    const char* title = nullptr;
    // What a screen reader calls a key whose caption is a symbol, a key of the string tables.
    const char* label = nullptr;
};

// The panel's rows from the top: the control strip (suggestion bar, zoom and close), then the
// 78 keys in six rows.
using KeyboardRow = std::span<const KeyboardKey>;
std::span<const KeyboardRow> keyboardRows();

struct PlacedKey {
    const KeyboardKey* key;
    QRectF frame;
};

// Where each key lies in a key area of `size`: seven rows of equal height, key widths in
// proportion to their units, a small gap around each key.
std::vector<PlacedKey> placeKeys(QSizeF size);
