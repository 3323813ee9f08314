#include "Screens/keyboard/KeyboardKeys.h"

namespace {

using Modifier = StickyModifiers::Modifier;

constexpr KeyboardKey character(const char* outlet, const char* command, double width = 1,
                                const char* title = nullptr) {
    return {.outlet = outlet,
            .kind = KeyKind::Character,
            .width = width,
            .command = command,
            .title = title};
}

constexpr KeyboardKey navigation(const char* outlet, const char* command, const char* title,
                                 double width = 1, KeyStack stack = KeyStack::Whole) {
    return {.outlet = outlet,
            .kind = KeyKind::Navigation,
            .width = width,
            .stack = stack,
            .command = command,
            .title = title};
}

constexpr KeyboardKey media(const char* outlet, const char* command, std::int32_t mediaKey) {
    return {.outlet = outlet, .kind = KeyKind::Media, .command = command, .mediaKey = mediaKey};
}

constexpr KeyboardKey script(const char* outlet, const char* script, const char* command) {
    return {.outlet = outlet, .kind = KeyKind::Script, .command = command, .script = script};
}

constexpr KeyboardKey modifier(const char* outlet, Modifier modifier, double width,
                               const char* label) {
    return {.outlet = outlet,
            .kind = KeyKind::Modifier,
            .width = width,
            .modifier = modifier,
            .label = label};
}

constexpr KeyboardKey control(const char* outlet, KeyKind kind, const char* title, double width = 1,
                              const char* label = nullptr) {
    return {.outlet = outlet, .kind = kind, .width = width, .title = title, .label = label};
}

const KeyboardKey stripRow[] = {
    control("suggestionView", KeyKind::Suggestion, nullptr, 11.5),
    control("decreaseButton", KeyKind::ZoomOut, "\u2212", 1, "Make the keyboard smaller"),
    control("increaseButton", KeyKind::ZoomIn, "+", 1, "Make the keyboard larger"),
    control("closeKeyBoardButton", KeyKind::Close, "\u2715", 1, "Close"),
};

// The media key types: 3 brightness down, 2 up; 22 keyboard light down, 21 up; 18 previous,
// 16 play, 17 next; 7 mute, 1 volume down, 0 up.
const KeyboardKey functionRow[] = {
    control("escKey", KeyKind::Escape, "esc", 1.5),
    media("f1Key", "Press F1", 3),
    media("f2Key", "Press F2", 2),
    script("f3Key", "Mission", "Press F3"),
    script("f4Key", "launchpad", "Press F4"),
    media("f5Key", "Press F5", 22),
    media("f6Key", "Press F6", 21),
    media("f7Key", "Press F7", 18),
    media("f8Key", "Press F8", 16),
    media("f9Key", "Press F9", 17),
    media("f10Key", "Press F10", 7),
    media("f11Key", "Press F11", 1),
    media("f12Key", "Press F12", 0),
    control("ejectKey", KeyKind::Eject, "\u23CF", 1, "eject"),
};

const KeyboardKey numberRow[] = {
    character("graveKey", "Press `"),        character("oneKey", "Press number 1"),
    character("twoKey", "Press number 2"),   character("threeKey", "Press number 3"),
    character("fourKey", "Press number 4"),  character("fiveKey", "Press number 5"),
    character("sixKey", "Press number 6"),   character("sevenKey", "Press number 7"),
    character("eightKey", "Press number 8"), character("nineKey", "Press number 9"),
    character("zeroKey", "Press number 0"),  character("minusKey", "Press -"),
    character("equalKey", "Press ="),        character("deleteKey", "Press delete", 1.5, "delete"),
};

const KeyboardKey upperLetterRow[] = {
    navigation("tabKey", "Press tab", "tab", 1.5),
    character("qKey", "Press Q"),
    character("wKey", "Press W"),
    character("eKey", "Press E"),
    character("rKey", "Press R"),
    character("tKey", "Press T"),
    character("yKey", "Press Y"),
    character("uKey", "Press U"),
    character("iKey", "Press I"),
    character("oKey", "Press O"),
    character("pKey", "Press P"),
    character("openBracketKey", "Press ["),
    character("closeBracketKey", "Press ]"),
    character("backSlashKey", "Press \\"),
};

const KeyboardKey middleLetterRow[] = {
    modifier("capsKey", Modifier::CapsLock, 1.75, "caps lock"),
    character("aKey", "Press A"),
    character("sKey", "Press S"),
    character("dKey", "Press D"),
    character("fKey", "Press F"),
    character("gKey", "Press G"),
    character("hKey", "Press H"),
    character("jKey", "Press J"),
    character("kKey", "Press K"),
    character("lKey", "Press L"),
    character("semiColonKey", "Press ;"),
    character("singleQuteKey", "Press '"),
    navigation("returnKey", "Press return", "return", 1.75),
};

// The two keys of a pair send the same toggle; a screen reader tells them apart by side.
const KeyboardKey lowerLetterRow[] = {
    modifier("lShiftKey", Modifier::Shift, 2.25, "shift"),
    character("zKey", "Press Z"),
    character("xKey", "Press X"),
    character("cKey", "Press C"),
    character("vKey", "Press V"),
    character("bKey", "Press B"),
    character("nKey", "Press N"),
    character("mKey", "Press M"),
    character("commaKey", "Press ,"),
    character("dotKey", "Press ."),
    character("forwordSlashKey", "Press /"),
    modifier("shiftKey", Modifier::Shift, 2.25, "right shift"),
};

const KeyboardKey bottomRow[] = {
    modifier("fnKey", Modifier::Fn, 1, "fn"),
    modifier("contolKey", Modifier::Control, 1, "control"),
    modifier("optionKey", Modifier::Option, 1, "option"),
    modifier("commandKey", Modifier::Command, 1.25, "command"),
    character("spaceKey", "Press space", 5, ""),
    modifier("rightCommandKey", Modifier::Command, 1.25, "right command"),
    modifier("rightOptionKey", Modifier::Option, 1, "right option"),
    navigation("leftKey", "Press left", "\u2190"),
    navigation("upKey", "Press up", "\u2191", 1, KeyStack::Upper),
    navigation("downKey", "Press down", "\u2193", 1, KeyStack::Lower),
    navigation("rightKey", "Press right", "\u2192"),
};

const KeyboardRow rows[] = {stripRow,        functionRow,    numberRow, upperLetterRow,
                            middleLetterRow, lowerLetterRow, bottomRow};

constexpr double rowUnits = 14.5;
constexpr double keyGap = 2;

}  // namespace

std::span<const KeyboardRow> keyboardRows() {
    return rows;
}

std::vector<PlacedKey> placeKeys(QSizeF size) {
    const double unit = size.width() / rowUnits;
    const double rowHeight = size.height() / std::size(rows);
    std::vector<PlacedKey> placed;
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        double x = 0;
        const double top = row * rowHeight;
        for (const KeyboardKey& key : rows[row]) {
            const double width = key.width * unit;
            QRectF cell(x, top, width, rowHeight);
            if (key.stack == KeyStack::Upper) cell.setHeight(rowHeight / 2);
            if (key.stack == KeyStack::Lower) cell.setTop(top + rowHeight / 2);
            placed.push_back(
                {&key, cell.adjusted(keyGap / 2, keyGap / 2, -keyGap / 2, -keyGap / 2)});
            if (key.stack != KeyStack::Upper) x += width;
        }
    }
    return placed;
}
