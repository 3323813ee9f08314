#include "Screens/keyboard/KeyNames.h"
#include "Screens/keyboard/LayoutKeystrokeTable.h"
#include "Screens/keyboard/LayoutKeystrokeTables.h"

namespace {

using namespace keystroke_cells;

// The Hebrew layout (tag 101) has no US keystrokes for its characters: each key types what
// its caption shows. Plain, shift, option, shift with option; an empty caption types nothing.
constexpr KeystrokeRow kHebrewKeys[] = {
    {"Q", text(U"/"), text(U"/"), text(U"\u2026"), text(U"\u2026")},
    {"W", text(U"\u05F3"), text(U"\u05F3"), text(U"\u05B8"), text(U"\u05B8")},
    {"E", text(U"\u05E7"), text(U"\u05E7"), text(U""), text(U"")},
    {"R", text(U"\u05E8"), text(U"\u05E8"), text(U""), text(U"")},
    {"T", text(U"\u05D0"), text(U"\u05D0"), text(U""), text(U"")},
    {"Y", text(U"\u05D8"), text(U"\u05D8"), text(U""), text(U"")},
    {"U", text(U"\u05D5"), text(U"\u05D5"), text(U"\u05D5\u05BC"), text(U"\u05D5\u05BC")},
    {"I", text(U"\u05DF"), text(U"\u05DF"), text(U""), text(U"")},
    {"O", text(U"\u05DD"), text(U"\u05DD"), text(U""), text(U"")},
    {"P", text(U"\u05E4"), text(U"\u05E4"), text(U""), text(U"")},
    {"A", text(U"\u05E9"), text(U"\u05E9"), text(U"\u05E9\u05C2"), text(U"\u05E9\u05C2")},
    {"S", text(U"\u05D3"), text(U"\u05D3"), text(U"\u200E"), text(U"")},
    {"D", text(U"\u05D2"), text(U"\u05D2"), text(U"\u200F"), text(U"")},
    {"F", text(U"\u05DB"), text(U"\u05DB"), text(U"\u20AC"), text(U"\u20AC")},
    {"G", text(U"\u05E2"), text(U"\u05E2"), text(U"\u059E"), text(U"")},
    {"H", text(U"\u05D9"), text(U"\u05D9"), text(U"\u05F2\u05B7"), text(U"\u05F2\u05B7")},
    {"J", text(U"\u05D7"), text(U"\u05D7"), text(U"\u201D"), text(U"")},
    {"K", text(U"\u05DC"), text(U"\u05DC"), text(U"\u059C"), text(U"")},
    {"L", text(U"\u05DA"), text(U"\u05DA"), text(U"\u2019"), text(U"\u0335")},
    {"Z", text(U"\u05D6"), text(U"\u05D6"), text(U"\u2013"), text(U"\u2013")},
    {"X", text(U"\u05E1"), text(U"\u05E1"), text(U"\u2014"), text(U"\u2014")},
    {"C", text(U"\u05D1"), text(U"\u05D1"), text(U"\u201C"), text(U"\u059E")},
    {"V", text(U"\u05D4"), text(U"\u05D4"), text(U"\u201D"), text(U"\u201D")},
    {"B", text(U"\u05E0"), text(U"\u05E0"), text(U"\u2018"), text(U"\u059C")},
    {"N", text(U"\u05DE"), text(U"\u05DE"), text(U"\u2019"), text(U"\u2019")},
    {"M", text(U"\u05E6"), text(U"\u05E6"), text(U"\u05E9\u05C1"), text(U"\u05E9\u05C1")},
    {"`", text(U";"), text(U"~"), text(U""), text(U"")},
    {"1", text(U"1"), text(U"!"), text(U"\u05B2"), text(U"\u05B2")},
    {"2", text(U"2"), text(U"@"), text(U"\u05B3"), text(U"\u05B3")},
    {"3", text(U"3"), text(U"#"), text(U"\u05B1"), text(U"\u05B1")},
    {"4", text(U"4"), text(U"$"), text(U"\u05B4"), text(U"\u05B4")},
    {"5", text(U"5"), text(U"%"), text(U"\u05B5"), text(U"\u05B5")},
    {"6", text(U"6"), text(U"^"), text(U"\u05B7"), text(U"\u05B7")},
    {"7", text(U"7"), text(U"\u20AA"), text(U"\u05B8"), text(U"\u05B8")},
    {"8", text(U"8"), text(U"*"), text(U"\u05BB"), text(U"\u05BB")},
    {"9", text(U"9"), text(U")"), text(U"\u05B6"), text(U"\u05B6")},
    {"0", text(U"0"), text(U"("), text(U"\u05B0"), text(U"\u05B0")},
    {"-", text(U"-"), text(U"_"), text(U"-"), text(U"-")},
    {"=", text(U"="), text(U"+"), text(U"\u05B9"), text(U"\u05B9")},
    {"[", text(U"]"), text(U"}"), text(U""), text(U"")},
    {"]", text(U"["), text(U"{"), text(U""), text(U"")},
    {"\\", text(U"\u05BF"), text(U"|"), text(U"\u05BE"), text(U"\u05BE")},
    {";", text(U"\u05E3"), text(U":"), text(U";"), text(U";")},
    {"'", text(U","), text(U"\u05F4"), text(U"\u05B2"), text(U"\u05B2")},
    {",", text(U"\u05EA"), text(U">"), text(U"\u05BC"), text(U"\u05BC")},
    {".", text(U"\u05E5"), text(U"<"), text(U""), text(U"")},
    {"/", text(U"."), text(U"?"), text(U""), text(U"")},
};

}  // namespace

LayoutKeystroke hebrewKeyStroke(const QString& name, const KeyModifiers& modifiers) {
    // A shortcut is made with the key at that position, as applications look shortcuts up.
    if ((modifiers.control || modifiers.command) && findKeystrokeRow(kHebrewKeys, name)) {
        return {usKeyCode(name), false, false};
    }
    return layoutKeystroke(kHebrewKeys, name, modifiers);
}
