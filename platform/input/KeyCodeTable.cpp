#include "platform/input/KeyCodeTable.h"

#include <QList>
#include <QString>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// The keysym of a character: Latin-1 keysyms are their code points, others are marked Unicode.
constexpr std::uint32_t u(char32_t c) {
    return c < 0x100 ? c : 0x1000000 | c;
}

struct Row {
    std::uint16_t code;
    std::uint32_t plain;
    std::uint32_t shifted;     // 0: as plain
    std::uint32_t option = 0;  // 0: a key that types no character, option leaves it alone
    std::uint32_t optionShifted = 0;
};

// Key codes by position on a US keyboard, with the option layer of that keyboard.
constexpr Row kRows[] = {
    {0, u('a'), u('A'), u(U'å'), u(U'Å')},
    {1, u('s'), u('S'), u(U'ß'), u(U'Í')},
    {2, u('d'), u('D'), u(U'∂'), u(U'Î')},
    {3, u('f'), u('F'), u(U'ƒ'), u(U'Ï')},
    {4, u('h'), u('H'), u(U'˙'), u(U'Ó')},
    {5, u('g'), u('G'), u(U'©'), u(U'˝')},
    {6, u('z'), u('Z'), u(U'Ω'), u(U'¸')},
    {7, u('x'), u('X'), u(U'≈'), u(U'˛')},
    {8, u('c'), u('C'), u(U'ç'), u(U'Ç')},
    {9, u('v'), u('V'), u(U'√'), u(U'◊')},
    {11, u('b'), u('B'), u(U'∫'), u(U'ı')},
    {12, u('q'), u('Q'), u(U'œ'), u(U'Œ')},
    {13, u('w'), u('W'), u(U'∑'), u(U'„')},
    {14, u('e'), u('E'), XK_dead_acute, u(U'´')},
    {15, u('r'), u('R'), u(U'®'), u(U'‰')},
    {16, u('y'), u('Y'), u(U'¥'), u(U'Á')},
    {17, u('t'), u('T'), u(U'†'), u(U'ˇ')},
    {18, u('1'), u('!'), u(U'¡'), u(U'⁄')},
    {19, u('2'), u('@'), u(U'™'), u(U'€')},
    {20, u('3'), u('#'), u(U'£'), u(U'‹')},
    {21, u('4'), u('$'), u(U'¢'), u(U'›')},
    {22, u('6'), u('^'), u(U'§'), u(U'ﬂ')},
    {23, u('5'), u('%'), u(U'∞'), u(U'ﬁ')},
    {24, u('='), u('+'), u(U'≠'), u(U'±')},
    {25, u('9'), u('('), u(U'ª'), u(U'·')},
    {26, u('7'), u('&'), u(U'¶'), u(U'‡')},
    {27, u('-'), u('_'), u(U'–'), u(U'—')},
    {28, u('8'), u('*'), u(U'•'), u(U'°')},
    {29, u('0'), u(')'), u(U'º'), u(U'‚')},
    {30, u(']'), u('}'), u(U'‘'), u(U'’')},
    {31, u('o'), u('O'), u(U'ø'), u(U'Ø')},
    {32, u('u'), u('U'), XK_dead_diaeresis, u(U'¨')},
    {33, u('['), u('{'), u(U'“'), u(U'”')},
    {34, u('i'), u('I'), XK_dead_circumflex, u(U'ˆ')},
    {35, u('p'), u('P'), u(U'π'), u(U'∏')},
    {36, XK_Return, 0},
    {37, u('l'), u('L'), u(U'¬'), u(U'Ò')},
    {38, u('j'), u('J'), u(U'∆'), u(U'Ô')},
    {39, u('\''), u('"'), u(U'æ'), u(U'Æ')},
    {40, u('k'), u('K'), u(U'˚'), u(U'\uF8FF')},
    {41, u(';'), u(':'), u(U'…'), u(U'Ú')},
    {42, u('\\'), u('|'), u(U'«'), u(U'»')},
    {43, u(','), u('<'), u(U'≤'), u(U'¯')},
    {44, u('/'), u('?'), u(U'÷'), u(U'¿')},
    {45, u('n'), u('N'), XK_dead_tilde, u(U'˜')},
    {46, u('m'), u('M'), u(U'µ'), u(U'Â')},
    {47, u('.'), u('>'), u(U'≥'), u(U'˘')},
    {48, XK_Tab, 0},
    {49, XK_space, 0, u(U'\u00A0'), u(U'\u00A0')},
    {50, u('`'), u('~'), XK_dead_grave, u('`')},
    {51, XK_BackSpace, 0},
    // The Enter key beside the space bar of older keyboards, not the keypad's (76).
    {52, XK_KP_Enter, 0},
    {53, XK_Escape, 0},
    {57, XK_Caps_Lock, 0},
    {67, XK_KP_Multiply, 0},
    {69, XK_KP_Add, 0},
    {71, XK_Clear, 0},
    {96, XK_F5, 0},
    {97, XK_F6, 0},
    {98, XK_F7, 0},
    {99, XK_F3, 0},
    {100, XK_F8, 0},
    {101, XK_F9, 0},
    {103, XK_F11, 0},
    {105, XK_F13, 0},
    {107, XK_F14, 0},
    {109, XK_F10, 0},
    {111, XK_F12, 0},
    {113, XK_F15, 0},
    {115, XK_Home, 0},
    {116, XK_Prior, 0},
    {118, XK_F4, 0},
    {119, XK_End, 0},
    {120, XK_F2, 0},
    {121, XK_Next, 0},
    {122, XK_F1, 0},
    {123, XK_Left, 0},
    {124, XK_Right, 0},
    {125, XK_Down, 0},
    {126, XK_Up, 0},
};

// The dead keys of the option layer and the accents they put on the next character.
struct DeadKey {
    std::uint32_t keysym;
    char16_t combiningMark;
};

constexpr DeadKey kDeadKeys[] = {
    {XK_dead_grave, u'\u0300'}, {XK_dead_acute, u'\u0301'},     {XK_dead_circumflex, u'\u0302'},
    {XK_dead_tilde, u'\u0303'}, {XK_dead_diaeresis, u'\u0308'},
};

struct MediaRow {
    MediaKey key;
    std::uint32_t keysym;
};

constexpr MediaRow kMediaRows[] = {
    {MediaKey::SoundUp, XF86XK_AudioRaiseVolume},
    {MediaKey::SoundDown, XF86XK_AudioLowerVolume},
    {MediaKey::BrightnessUp, XF86XK_MonBrightnessUp},
    {MediaKey::BrightnessDown, XF86XK_MonBrightnessDown},
    {MediaKey::Mute, XF86XK_AudioMute},
    {MediaKey::Play, XF86XK_AudioPlay},
    {MediaKey::Next, XF86XK_AudioNext},
    {MediaKey::Previous, XF86XK_AudioPrev},
    {MediaKey::IlluminationUp, XF86XK_KbdBrightnessUp},
    {MediaKey::IlluminationDown, XF86XK_KbdBrightnessDown},
};

}  // namespace

std::optional<UsKeystroke> usKeystroke(std::uint16_t keyCode, ModifierFlags flags) {
    const auto row = std::find_if(std::begin(kRows), std::end(kRows),
                                  [keyCode](const Row& r) { return r.code == keyCode; });
    if (row == std::end(kRows)) return std::nullopt;
    const bool shift = flags & ShiftFlag;
    const bool option = flags & OptionFlag;
    const bool shortcut = flags & (ControlFlag | CommandFlag);
    if (option && !shortcut && row->option != 0) {
        // Caps lock gives an option letter's capital where the shift layer has it, and leaves
        // the other option characters as they are.
        const bool capital = (flags & CapsLockFlag) &&
                             xkb_keysym_to_upper(row->option) == row->optionShifted &&
                             row->option != row->optionShifted;
        return UsKeystroke{shift || capital ? row->optionShifted : row->option, false};
    }
    const std::uint32_t keysym = shift && row->shifted != 0 ? row->shifted : row->plain;
    const bool namedKey = row->option == 0;
    return UsKeystroke{keysym, option && (shortcut || namedKey),
                       (flags & CommandFlag) && keysym == XK_Tab};
}

std::optional<char32_t> deadKeyAccent(std::uint16_t keyCode, ModifierFlags flags) {
    const auto dead = usKeystroke(keyCode, flags);
    if (!dead) return std::nullopt;
    const auto accent =
        std::find_if(std::begin(kDeadKeys), std::end(kDeadKeys),
                     [&dead](const DeadKey& d) { return d.keysym == dead->keysym; });
    if (accent == std::end(kDeadKeys)) return std::nullopt;
    return accent->combiningMark;
}

std::optional<char32_t> accented(char32_t base, char32_t accent) {
    if (base < 0x20) return std::nullopt;
    // Unicode's canonical composition is the one the keyboard's dead keys follow.
    const auto composed = (QString::fromUcs4(&base, 1) + QString::fromUcs4(&accent, 1))
                              .normalized(QString::NormalizationForm_C)
                              .toUcs4();
    if (composed.size() != 1) return std::nullopt;
    return composed.front();
}

std::optional<char32_t> composedCharacter(std::uint16_t deadKeyCode, ModifierFlags deadFlags,
                                          std::uint16_t keyCode, ModifierFlags flags) {
    const auto accent = deadKeyAccent(deadKeyCode, deadFlags);
    const auto key = usKeystroke(keyCode, flags);
    if (!accent || !key) return std::nullopt;
    return accented(xkb_keysym_to_utf32(key->keysym), *accent);
}

std::optional<std::uint32_t> mediaKeysym(MediaKey key) {
    const auto row = std::find_if(std::begin(kMediaRows), std::end(kMediaRows),
                                  [key](const MediaRow& r) { return r.key == key; });
    if (row == std::end(kMediaRows)) return std::nullopt;
    return row->keysym;
}

}  // namespace platform
