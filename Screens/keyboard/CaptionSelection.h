#pragma once

#include "Screens/keyboard/KeyCaptionTables.h"
#include "Screens/keyboard/KeyModifiers.h"

// Which captions the keys show for the sticky modifiers: layout and modifier state in,
// captions out, with no window involved.

struct CaptionChoice {
    // "F1" .. "F12" while fn is on, the media-key icons otherwise.
    bool functionKeyTitles = false;
    NumberRowTable numberRow = NumberRowTable::Plain;
    LetterTable letters = LetterTable::Plain;

    bool operator==(const CaptionChoice&) const = default;
};

// Control or command shows the plain rows whatever else is on; otherwise shift, caps lock,
// option and fn pick the tables. Caps lock capitalises the letters, those of the number row's
// keys too, but leaves the number row unshifted unless fn is on too.
CaptionChoice chooseCaptions(const KeyModifiers& state);

struct KeyCaptions {
    CaptionChoice choice;
    CaptionLayout layout = CaptionLayout::US;
    NumberRowCaptions numberRow;
    LetterCaptions letters;
};

KeyCaptions captionsFor(int layoutTag, const KeyModifiers& state);
