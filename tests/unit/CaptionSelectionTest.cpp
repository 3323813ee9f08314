#include <gtest/gtest.h>

#include <string>

#include "Screens/keyboard/CaptionSelection.h"

namespace {

using N = NumberRowTable;
using L = LetterTable;

// With control and command off, one row per combination of shift, caps lock, option and fn.
struct Expected {
    bool shift, capsLock, option, fn;
    N numberRow;
    L letters;
};

constexpr Expected withoutControlOrCommand[] = {
    {false, false, false, false, N::Plain, L::Plain},
    {false, false, false, true, N::Plain, L::Plain},
    {true, false, false, false, N::Shift, L::Shift},
    {true, false, false, true, N::Shift, L::Shift},
    {false, true, false, false, N::Caps, L::Caps},
    {false, true, false, true, N::Shift, L::Shift},
    {true, true, false, false, N::Shift, L::Shift},
    {true, true, false, true, N::Shift, L::Shift},
    {false, false, true, false, N::Option, L::Option},
    {false, false, true, true, N::Option, L::Option},
    {true, false, true, false, N::ShiftOption, L::ShiftOption},
    {true, false, true, true, N::ShiftOption, L::ShiftOption},
    {false, true, true, false, N::Caps, L::CapsOption},
    {false, true, true, true, N::ShiftOption, L::ShiftOption},
    {true, true, true, false, N::ShiftOption, L::ShiftOption},
    {true, true, true, true, N::ShiftOption, L::ShiftOption},
};

TEST(CaptionSelectionTest, EveryOneOfTheSixtyFourStatesPicksItsTables) {
    int plainBecauseOfControlOrCommand = 0;
    for (int bits = 0; bits < 64; ++bits) {
        const KeyModifiers state{
            .shift = (bits & 1) != 0,
            .fn = (bits & 2) != 0,
            .capsLock = (bits & 4) != 0,
            .option = (bits & 8) != 0,
            .control = (bits & 16) != 0,
            .command = (bits & 32) != 0,
        };
        SCOPED_TRACE("state bits " + std::to_string(bits));
        CaptionChoice expected{.functionKeyTitles = state.fn};
        if (state.control || state.command) {
            ++plainBecauseOfControlOrCommand;
        } else {
            int found = 0;
            for (const auto& row : withoutControlOrCommand)
                if (row.shift == state.shift && row.capsLock == state.capsLock &&
                    row.option == state.option && row.fn == state.fn) {
                    expected.numberRow = row.numberRow;
                    expected.letters = row.letters;
                    ++found;
                }
            ASSERT_EQ(found, 1);
        }
        EXPECT_EQ(chooseCaptions(state), expected);
    }
    EXPECT_EQ(plainBecauseOfControlOrCommand, 48);
}

TEST(CaptionSelectionTest, CapsLockCapitalisesLettersButShiftsTheNumberRowOnlyWithFn) {
    const KeyCaptions caps = captionsFor(102, {.capsLock = true});
    EXPECT_EQ(caps.letters[0], "Q");
    EXPECT_EQ(caps.numberRow[1], "1");
    const KeyCaptions capsFn = captionsFor(102, {.fn = true, .capsLock = true});
    EXPECT_EQ(capsFn.letters[0], "Q");
    EXPECT_EQ(capsFn.numberRow[1], "!");
    EXPECT_TRUE(capsFn.choice.functionKeyTitles);
}

// Caps lock capitalises a key's own letter, not its shifted character.
TEST(CaptionSelectionTest, CapsLockShowsTheCapitalOfEachKeysLetter) {
    struct Case {
        int tag;
        bool letter;
        std::size_t index;
        const char* caption;
    } const cases[] = {
        {102, false, 16, ";"},                         // US ";" stays
        {102, true, 0, "Q"},   {100, false, 13, "Å"},  // Danish å
        {104, false, 2, "É"},                          // French é
        {104, false, 1, "&"},                          // French & stays
        {104, false, 16, "M"},                         // French m
        {104, true, 25, ","},                          // French "," stays
        {103, false, 16, "Ç"},                         // Portuguese ç
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const KeyCaptions caps = captionsFor(c.tag, {.capsLock = true});
        const QString shown = c.letter ? caps.letters[c.index] : caps.numberRow[c.index];
        EXPECT_EQ(shown, QString::fromUtf8(c.caption));
    }
}

TEST(CaptionSelectionTest, CommandWithEveryOtherModifierShowsPlainRowsAndFunctionIcons) {
    const KeyCaptions captions =
        captionsFor(104, {.shift = true, .capsLock = true, .option = true, .command = true});
    EXPECT_FALSE(captions.choice.functionKeyTitles);
    EXPECT_EQ(captions.layout, CaptionLayout::French);
    EXPECT_EQ(captions.numberRow[1], "&");
    EXPECT_EQ(captions.letters[0], "a");
}

}  // namespace
