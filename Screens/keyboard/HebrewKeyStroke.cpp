#include <array>
#include <string>
#include <vector>

#include "Screens/keyboard/KeyCaptionTables.h"
#include "Screens/keyboard/KeyNames.h"
#include "Screens/keyboard/LayoutKeystrokeTable.h"
#include "Screens/keyboard/LayoutKeystrokeTables.h"

namespace {

using namespace keystroke_cells;

// The Hebrew layout (tag 101) has no US keystrokes for its characters: each key types what its
// caption shows, plain, with shift, with option and with both.
const std::vector<KeystrokeRow>& hebrewRows() {
    struct Table {
        std::vector<std::u32string> texts;
        std::vector<KeystrokeRow> rows;
    };
    static const Table table = [] {
        Table built;
        // Each row's cells point into `texts`, which is never reallocated.
        built.texts.reserve(4 * (numberRowKeyCount + letterKeyCount));
        auto cell = [&built](const QString& caption) {
            return text(built.texts.emplace_back(caption.toStdU32String()));
        };
        constexpr auto hebrew = CaptionLayout::Hebrew;
        const auto numbers = std::array{numberRowCaptions(NumberRowTable::Plain, hebrew),
                                        numberRowCaptions(NumberRowTable::Shift, hebrew),
                                        numberRowCaptions(NumberRowTable::Option, hebrew),
                                        numberRowCaptions(NumberRowTable::ShiftOption, hebrew)};
        for (std::size_t i = 0; i < numberRowKeyCount; ++i)
            built.rows.push_back({numberRowUsNames[i], cell(numbers[0][i]), cell(numbers[1][i]),
                                  cell(numbers[2][i]), cell(numbers[3][i])});
        const auto letters = std::array{letterCaptions(LetterTable::Plain, hebrew),
                                        letterCaptions(LetterTable::Shift, hebrew),
                                        letterCaptions(LetterTable::Option, hebrew),
                                        letterCaptions(LetterTable::ShiftOption, hebrew)};
        for (std::size_t i = 0; i < letterKeyCount; ++i)
            built.rows.push_back({letterUsNames[i], cell(letters[0][i]), cell(letters[1][i]),
                                  cell(letters[2][i]), cell(letters[3][i])});
        return built;
    }();
    return table.rows;
}

}  // namespace

std::span<const KeystrokeRow> hebrewKeys() {
    return hebrewRows();
}

LayoutKeystroke hebrewKeyStroke(const QString& name, const KeyModifiers& modifiers) {
    // A shortcut is made with the key at that position, as applications look shortcuts up.
    if ((modifiers.control || modifiers.command) && findKeystrokeRow(hebrewRows(), name)) {
        return {usKeyCode(name), false, false};
    }
    return layoutKeystroke(hebrewRows(), name, modifiers);
}
