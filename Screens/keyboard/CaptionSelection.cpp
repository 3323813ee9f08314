#include "Screens/keyboard/CaptionSelection.h"

#include <algorithm>
#include <iterator>

namespace {

using N = NumberRowTable;
using L = LetterTable;

// With control and command off: the tables for each combination of shift, caps lock and
// option, with fn off and with fn on.
struct SelectionRow {
    bool shift, capsLock, option;
    N numberRowFnOff;
    L lettersFnOff;
    N numberRowFnOn;
    L lettersFnOn;
};

constexpr SelectionRow selectionRows[] = {
    {false, false, false, N::Plain, L::Plain, N::Plain, L::Plain},
    {true, false, false, N::Shift, L::Shift, N::Shift, L::Shift},
    {false, true, false, N::Caps, L::Caps, N::Shift, L::Shift},
    {true, true, false, N::Shift, L::Shift, N::Shift, L::Shift},
    {false, false, true, N::Option, L::Option, N::Option, L::Option},
    {true, false, true, N::ShiftOption, L::ShiftOption, N::ShiftOption, L::ShiftOption},
    {false, true, true, N::Caps, L::CapsOption, N::ShiftOption, L::ShiftOption},
    {true, true, true, N::ShiftOption, L::ShiftOption, N::ShiftOption, L::ShiftOption},
};

}  // namespace

CaptionChoice chooseCaptions(const KeyModifiers& state) {
    CaptionChoice choice;
    choice.functionKeyTitles = state.fn;
    if (state.control || state.command) return choice;
    const auto row = std::find_if(
        std::begin(selectionRows), std::end(selectionRows), [&](const SelectionRow& candidate) {
            return candidate.shift == state.shift && candidate.capsLock == state.capsLock &&
                   candidate.option == state.option;
        });
    choice.numberRow = state.fn ? row->numberRowFnOn : row->numberRowFnOff;
    choice.letters = state.fn ? row->lettersFnOn : row->lettersFnOff;
    return choice;
}

KeyCaptions captionsFor(int layoutTag, const KeyModifiers& state) {
    KeyCaptions captions;
    captions.choice = chooseCaptions(state);
    captions.layout = captionLayoutForTag(layoutTag);
    captions.numberRow = numberRowCaptions(captions.choice.numberRow, captions.layout);
    captions.letters = letterCaptions(captions.choice.letters, captions.layout);
    return captions;
}
