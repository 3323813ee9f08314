#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/keyboard/keyboardValues.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using platform::CapsLockFlag;
using platform::CommandFlag;
using platform::ControlFlag;
using platform::ModifierFlags;
using platform::OptionFlag;
using platform::ShiftFlag;
using KeyEvent = fakes::FakeEventPoster::KeyEvent;

constexpr ModifierFlags Shift = ShiftFlag;
constexpr ModifierFlags Option = OptionFlag;
constexpr ModifierFlags ShiftOption = ShiftFlag | OptionFlag;

// What one key of a layout typed: US keystrokes, or characters typed as they are.
struct Typed {
    std::vector<KeyEvent> keys;
    std::u32string characters;
    bool operator==(const Typed&) const = default;
};

Typed keystroke(std::uint16_t code, ModifierFlags flags = 0) {
    return {{{true, code, flags}, {false, code, flags}}, {}};
}
Typed characters(std::u32string text) {
    return {{}, std::move(text)};
}
const Typed nothing{};

std::ostream& operator<<(std::ostream& out, const Typed& typed) {
    for (const auto& k : typed.keys) out << k << "; ";
    for (char32_t c : typed.characters) out << "U+" << std::hex << unsigned(c) << std::dec << " ";
    return out;
}

struct Case {
    const char* name;
    ModifierFlags on;  // the sticky modifiers when the key is pressed
    Typed typed;
    // The one-shot modifiers are spent by a key that goes out with them, and left to the
    // keyboard when the table posts keystrokes of its own.
    bool spent;
};

class LayoutKeystrokeTablesTest : public fakes::PlatformTest {
  protected:
    void expectTyped(int layoutTag, const std::vector<Case>& cases) {
        sharedCommonFunctions().settingsKBModal->layoutBtnTag = layoutTag;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << '"' << c.name << "\" flags 0x" << std::hex << c.on);
            fake.eventPoster.keyEvents.clear();
            fake.eventPoster.typedCharacters.clear();
            isCapsLockOn = c.on & CapsLockFlag;
            isShiftOn = c.on & ShiftFlag;
            isOptionOn = c.on & OptionFlag;
            isControlOn = c.on & ControlFlag;
            isCommandOn = c.on & CommandFlag;
            sharedKeyboardValues().typeKeyNamed(c.name);
            EXPECT_EQ((Typed{fake.eventPoster.keyEvents, fake.eventPoster.typedCharacters}),
                      c.typed);
            EXPECT_EQ(isShiftOn, !c.spent && (c.on & ShiftFlag));
            EXPECT_EQ(isOptionOn, !c.spent && (c.on & OptionFlag));
            EXPECT_EQ(isCapsLockOn, bool(c.on & CapsLockFlag));
        }
    }
};

// Names that type no character and the keypad keys are alike in every table.
TEST_F(LayoutKeystrokeTablesTest, NamedKeysAreAlikeInEveryLayout) {
    for (int tag : {100, 101, 103, 104}) {
        SCOPED_TRACE(tag);
        expectTyped(tag, {
                             {"return", 0, keystroke(36), true},
                             {"tab", Shift, keystroke(48, Shift), true},
                             {"F13", 0, keystroke(105), true},
                             {"F15", Option, keystroke(113, Option), true},
                             {"PGDN", 0, keystroke(121), true},
                             {"caps lock", 0, keystroke(57), true},
                             {"*", 0, keystroke(28, Shift), true},
                             {"*", Shift | CapsLockFlag, keystroke(28, CapsLockFlag), true},
                             {"+", 0, keystroke(0), true},
                             {"page down", 0, keystroke(0), true},
                         });
    }
}

TEST_F(LayoutKeystrokeTablesTest, Portuguese) {
    expectTyped(
        103, {
                 {"F", 0, keystroke(3), true},
                 {"F", Shift, keystroke(3, Shift), true},
                 {"F", Option, keystroke(3, Option), true},
                 {"F", ShiftOption | ControlFlag, keystroke(3, Option | ControlFlag), true},  // ƒ
                 {"`", 0, keystroke(43, Shift), true},
                 {"`", CapsLockFlag, keystroke(43, Shift | CapsLockFlag), true},
                 {"2", Shift, keystroke(39, Shift), false},
                 {"7", Shift, keystroke(44), false},
                 {"A", Option, keystroke(0, Option), false},
                 {"A", ShiftOption, keystroke(0, 0xA0000), false},
                 {"H", Option, keystroke(17, 0xA0000), false},
                 {"8", Option | CommandFlag | ControlFlag, keystroke(33), false},
                 {"-", CapsLockFlag, keystroke(39), false},
                 {"]", 0, nothing, true},  // the dead acute waits for its letter
                 {"space", 0, characters(U"´"), true},
                 {"'", Shift, nothing, true},  // the dead circumflex
                 {"space", 0, characters(U"^"), true},
             });
}

TEST_F(LayoutKeystrokeTablesTest, French) {
    expectTyped(104, {
                         {"A", 0, keystroke(12), true},
                         {"Q", Shift, keystroke(0, Shift), true},
                         {"A", ControlFlag, keystroke(12, ControlFlag), true},
                         {"1", 0, keystroke(26, Shift), true},
                         {"1", Shift, keystroke(18), true},
                         {"M", Shift, keystroke(44, Shift), false},
                         {"R", ShiftOption, keystroke(29, 0xA0000), false},
                         {"2", 0, characters(U"é"), false},
                         {"2", ControlFlag, characters(U"é"), false},
                         {"7", 0, characters(U"è"), false},
                         {"0", 0, characters(U"à"), false},
                         {"'", 0, characters(U"ù"), false},
                         {"E", Option, characters(U"ê"), false},
                         {"E", ShiftOption, characters(U"Ê"), false},
                         {"H", Option, characters(U"Ì"), false},
                         {"I", ShiftOption, characters(U"ï"), false},
                         {"Y", ShiftOption, characters(U"Ÿ"), false},
                         {"8", ShiftOption, characters(U"Û"), false},
                         {"[", Option, characters(U"ô"), false},
                         {"\\", 0, nothing, true},  // the dead grave
                         {"space", 0, characters(U"`"), true},
                         {"[", Shift, nothing, true},
                         {"E", 0, characters(U"ë"), true},
                     });
}

TEST_F(LayoutKeystrokeTablesTest, Danish) {
    expectTyped(100, {
                         {"A", 0, keystroke(0), true},
                         {"Z", Shift | CapsLockFlag, keystroke(6, Shift | CapsLockFlag), true},
                         {"`", 0, keystroke(43, Shift), false},
                         {"1", Shift, keystroke(18, Shift), false},
                         {"=", Shift, keystroke(50), false},
                         {"Q", Option, keystroke(28, 0xA0000), false},
                         {"4", Shift, keystroke(19, 0xA0000), false},
                         {"N", Option, characters(U"ñ"), false},
                         {"N", ShiftOption, characters(U"Ñ"), false},
                         {"E", Option, characters(U"é"), false},
                         {"U", Option, characters(U"ü"), false},
                         {"A", ShiftOption, characters(U"Ê"), false},
                         {";", Option, characters(U"ä"), false},
                         {"'", ShiftOption, characters(U"Ö"), false},
                         {"]", 0, nothing, true},  // the dead diaeresis
                         {"space", 0, characters(U"¨"), true},
                         {"]", ShiftOption, nothing, true},           // the dead circumflex
                         {"B", 0, {keystroke(11).keys, U"^"}, true},  // the accent, then the b
                     });
}

// Hebrew types what its captions show; shortcuts use the key at the position.
TEST_F(LayoutKeystrokeTablesTest, Hebrew) {
    expectTyped(101, {
                         {"A", 0, characters(U"\u05E9"), false},
                         {"A", Shift, characters(U"\u05E9"), false},
                         {"A", CapsLockFlag, characters(U"\u05E9"), false},
                         {"A", Option, characters(U"\u05E9\u05C2"), false},
                         {"T", 0, characters(U"\u05D0"), false},
                         {"7", Shift, characters(U"\u20AA"), false},
                         {"1", Option, characters(U"\u05B2"), false},
                         {"[", 0, characters(U"]"), false},
                         {"S", Option, characters(U"\u200E"), false},
                         {"L", ShiftOption, characters(U"\u0335"), false},
                         {"E", Option, characters(U"\u05E7"), false},
                         {"/", ShiftOption, characters(U"?"), false},
                         {"C", CommandFlag, keystroke(8, CommandFlag), true},
                         {"C", ControlFlag | Shift, keystroke(8, ControlFlag | Shift), true},
                     });
}

}  // namespace
