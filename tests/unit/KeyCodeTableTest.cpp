#include <gtest/gtest.h>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <optional>
#include <vector>

#include "platform/input/KeyCodeTable.h"

namespace {

using namespace platform;

constexpr std::uint32_t u(char32_t c) {
    return c < 0x100 ? c : 0x1000000 | c;
}

struct Stroke {
    std::uint16_t code;
    ModifierFlags flags;
};

std::vector<std::uint32_t> keysymsOf(const std::vector<Stroke>& strokes) {
    std::vector<std::uint32_t> keysyms;
    for (const Stroke& s : strokes) {
        const auto stroke = usKeystroke(s.code, s.flags);
        keysyms.push_back(stroke ? stroke->keysym : 0);
    }
    return keysyms;
}

// The named keys of the typing tables, whose codes follow no order.
TEST(KeyCodeTableTest, NamedKeysTypeWhatTheyAreNamed) {
    const struct {
        std::uint16_t code;
        std::uint32_t keysym;
    } cases[] = {
        {122, XK_F1},
        {120, XK_F2},
        {99, XK_F3},
        {118, XK_F4},
        {96, XK_F5},
        {97, XK_F6},
        {98, XK_F7},
        {100, XK_F8},
        {101, XK_F9},
        {109, XK_F10},
        {103, XK_F11},
        {111, XK_F12},
        {105, XK_F13},
        {107, XK_F14},
        {113, XK_F15},
        {36, XK_Return},
        {48, XK_Tab},
        {49, XK_space},
        {51, XK_BackSpace},
        {53, XK_Escape},
        {57, XK_Caps_Lock},
        {71, XK_Clear},
        {115, XK_Home},
        {116, XK_Prior},
        {119, XK_End},
        {121, XK_Next},
        {123, XK_Left},
        {124, XK_Right},
        {125, XK_Down},
        {126, XK_Up},
        {67, XK_KP_Multiply},
        {69, XK_KP_Add},
        {18, '1'},
        {23, '5'},
        {22, '6'},
        {26, '7'},
        {28, '8'},
        {25, '9'},
        {29, '0'},
        {50, '`'},
        {42, '\\'},
        {0, 'a'},
        {6, 'z'},
        {46, 'm'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(usKeystroke(c.code, 0), (UsKeystroke{c.keysym, false}));
    }
}

// Keystrokes that the Portuguese, French and Danish tables send through the US keyboard, and the
// character each layout's caption promises for them.
TEST(KeyCodeTableTest, LayoutKeystrokesTypeTheirCaptions) {
    const struct {
        const char* key;
        std::vector<Stroke> strokes;
        std::vector<std::uint32_t> keysyms;
    } cases[] = {
        {"French 2: é", {{14, OptionFlag}, {14, 0}}, {XK_dead_acute, 'e'}},
        {"French 7: è", {{50, OptionFlag}, {14, 0}}, {XK_dead_grave, 'e'}},
        {"French 0: à", {{50, OptionFlag}, {0, 0}}, {XK_dead_grave, 'a'}},
        {"French 9: ç", {{8, OptionFlag}}, {u(U'ç')}},
        {"French 1: &", {{26, ShiftFlag}}, {'&'}},
        {"French ': ù", {{50, OptionFlag}, {32, 0}}, {XK_dead_grave, 'u'}},
        {"French [ with option: ô", {{34, OptionFlag}, {31, 0}}, {XK_dead_circumflex, 'o'}},
        {"Danish [: å", {{0, OptionFlag}}, {u(U'å')}},
        {"Danish [ with shift: Å", {{0, OptionFlag | ShiftFlag}}, {u(U'Å')}},
        {"Danish ;: æ", {{39, OptionFlag}}, {u(U'æ')}},
        {"Danish ' with shift: Ø", {{31, OptionFlag | ShiftFlag}}, {u(U'Ø')}},
        {"Danish ; with option: ä", {{32, OptionFlag}, {0, 0}}, {XK_dead_diaeresis, 'a'}},
        {"Danish 4 with shift: €", {{19, OptionFlag | ShiftFlag}}, {u(U'€')}},
        {"Portuguese ;: ç", {{8, OptionFlag}}, {u(U'ç')}},
        {"Portuguese [: º", {{29, OptionFlag}}, {u(U'º')}},
        {"Portuguese ': ~", {{50, ShiftFlag}}, {'~'}},
        {"Portuguese 3 with option: €", {{19, OptionFlag | ShiftFlag}}, {u(U'€')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(keysymsOf(c.strokes), c.keysyms);
    }
}

// Option chooses a character and is Alt in a character shortcut and with every key that types
// no character: the desktop's window keys (Alt+Tab, Alt+F4). Command with tab is Alt+Tab, the
// desktop's switch of applications; the space bar keeps its no-break space.
TEST(KeyCodeTableTest, OptionIsAltInShortcutsAndWithNamedKeys) {
    const struct {
        Stroke stroke;
        UsKeystroke expected;
    } cases[] = {
        {{2, OptionFlag}, {u(U'∂'), false}},
        {{2, OptionFlag | CommandFlag}, {'d', true}},
        {{2, OptionFlag | ControlFlag | ShiftFlag}, {'D', true}},
        {{49, OptionFlag}, {u(U'\u00A0'), false}},
        {{49, OptionFlag | ShiftFlag}, {u(U'\u00A0'), false}},
        {{49, OptionFlag | ControlFlag}, {XK_space, true}},
        {{123, OptionFlag}, {XK_Left, true}},
        {{126, OptionFlag | ShiftFlag}, {XK_Up, true}},
        {{48, OptionFlag}, {XK_Tab, true}},
        {{48, OptionFlag | ShiftFlag}, {XK_Tab, true}},
        {{48, OptionFlag | ControlFlag}, {XK_Tab, true}},
        {{36, OptionFlag}, {XK_Return, true}},
        {{51, OptionFlag}, {XK_BackSpace, true}},
        {{53, OptionFlag}, {XK_Escape, true}},
        {{118, OptionFlag}, {XK_F4, true}},
        {{118, OptionFlag | FnFlag}, {XK_F4, true}},
        {{118, 0}, {XK_F4, false}},
        {{48, 0}, {XK_Tab, false}},
        {{48, CommandFlag}, {XK_Tab, false, true}},
        {{48, CommandFlag | ShiftFlag}, {XK_Tab, false, true}},
        {{12, CommandFlag}, {'q', false}},
        {{123, CommandFlag}, {XK_Left, false}},
        {{2, CommandFlag | CapsLockFlag | FnFlag}, {'d', false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stroke.code);
        EXPECT_EQ(usKeystroke(c.stroke.code, c.stroke.flags), c.expected);
    }
}

// A dead key and the key after it make the character the US keyboard composes; other pairs
// make none.
TEST(KeyCodeTableTest, DeadKeysComposeWithTheNextKey) {
    const struct {
        Stroke dead;
        Stroke key;
        std::optional<char32_t> composed;
    } cases[] = {
        {{14, OptionFlag}, {14, 0}, U'é'},
        {{14, OptionFlag}, {14, ShiftFlag}, U'É'},
        {{34, OptionFlag}, {31, 0}, U'ô'},
        {{45, OptionFlag}, {45, ShiftFlag}, U'Ñ'},
        {{50, OptionFlag}, {0, 0}, U'à'},
        {{32, OptionFlag}, {16, ShiftFlag}, U'Ÿ'},
        {{32, OptionFlag}, {34, 0}, U'ï'},
        {{14, OptionFlag}, {4, 0}, std::nullopt},               // no h with acute
        {{14, OptionFlag}, {49, 0}, std::nullopt},              // space: the accent alone
        {{14, OptionFlag}, {36, 0}, std::nullopt},              // return types no character
        {{0, OptionFlag}, {0, 0}, std::nullopt},                // å is no dead key
        {{14, ShiftFlag | OptionFlag}, {14, 0}, std::nullopt},  // the spacing acute
        {{10, OptionFlag}, {14, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dead.code << " then " << c.key.code);
        EXPECT_EQ(composedCharacter(c.dead.code, c.dead.flags, c.key.code, c.key.flags),
                  c.composed);
    }
}

TEST(KeyCodeTableTest, CodesOutsideTheTablesTypeNothing) {
    for (std::uint16_t code : {10, 54, 76, 127, 0xFFFF}) {
        EXPECT_FALSE(usKeystroke(code, 0).has_value()) << code;
    }
    EXPECT_EQ(mediaKeysym(MediaKey::Play), XF86XK_AudioPlay);
    EXPECT_FALSE(mediaKeysym(static_cast<MediaKey>(5)).has_value());
}

}  // namespace
