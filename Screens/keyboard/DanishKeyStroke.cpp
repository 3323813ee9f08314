#include "Screens/keyboard/LayoutKeystrokeTable.h"
#include "Screens/keyboard/LayoutKeystrokeTables.h"

namespace {

using namespace keystroke_cells;

// The Danish layout (tag 100) through US keystrokes: plain, shift, option, shift with option.
constexpr KeystrokeRow kDanishKeys[] = {
    {"A", key(0), key(0), withOption(25), dead(withOption(34), withShift(14))},
    {"B", key(11), key(11), withOption(11), dead(withOption(32), withShift(14))},
    {"C", key(8), key(8), withOption(8), withShiftOption(8)},
    {"D", key(2), key(2), withOption(2), withShiftOption(47)},
    {"E", key(14), key(14), dead(withOption(14), bare(14)), dead(withOption(14), withShift(14))},
    {"F", key(3), key(3), withOption(3), withShiftOption(23)},
    {"G", key(5), key(5), withOption(5), withShiftOption(16)},
    {"H", key(4), key(4), withOption(42), withShiftOption(42)},
    {"I", key(34), key(34), withShift(42), withShiftOption(11)},
    {"J", key(38), key(38), withShiftOption(20), withShiftOption(21)},
    {"K", key(40), key(40), withOption(38), withShiftOption(5)},
    {"L", key(37), key(37), withOption(37), withShiftOption(22)},
    {"M", key(46), key(46), withOption(46), withShiftOption(7)},
    {"N", key(45), key(45), dead(withOption(45), bare(45)), dead(withOption(45), withShift(45))},
    {"O", key(31), key(31), withOption(12), withShiftOption(12)},
    {"P", key(35), key(35), withOption(35), withShiftOption(35)},
    {"Q", key(12), key(12), withShiftOption(28), withOption(28)},
    {"R", key(15), key(15), withOption(15), withShiftOption(46)},
    {"S", key(1), key(1), withOption(1), withShiftOption(17)},
    {"T", key(17), key(17), withOption(17), withShiftOption(26)},
    {"U", key(32), key(32), dead(withOption(32), bare(32)), dead(withOption(32), withShift(32))},
    {"V", key(9), key(9), withOption(9), withShiftOption(9)},
    {"W", key(13), key(13), withOption(13), withOption(40)},
    {"X", key(7), key(7), withOption(41), withOption(4)},
    {"Y", key(16), key(16), withOption(16), dead(withOption(32), withShift(16))},
    {"Z", key(6), key(6), withOption(6), withShiftOption(6)},
    {"1", key(18), withShift(18), withOption(18), withShiftOption(43)},
    {"2", key(19), withShift(39), withOption(33), withShiftOption(33)},
    {"3", key(20), withShift(20), withOption(22), withShift(21)},
    {"4", key(21), withShiftOption(19), withOption(20), withOption(21)},
    {"5", key(23), withShift(23), withOption(23), withShiftOption(15)},
    {"6", key(22), withShift(26), withOption(19), withShiftOption(45)},
    {"7", key(26), bare(44), withOption(26), bare(42)},
    {"8", key(28), withShift(25), bare(33), withShift(33)},
    {"9", key(25), withShift(29), bare(30), withShift(30)},
    {"0", key(29), bare(24), withOption(24), withOption(7)},
    {"`", withShift(43), withShift(47), withOption(43), withOption(47)},
    {"-", withShift(24), withShift(44), withShiftOption(24), withShiftOption(44)},
    {"=", withOption(14), bare(50), bare(39), withShiftOption(18)},
    {"[", withOption(0), withShiftOption(0), withOption(30), withShiftOption(30)},
    {"]", withOption(32), withShift(22), withShift(50), withOption(34)},
    {"\\", key(39), withShift(28), withShift(19), withOption(29)},
    {";", withOption(39), withShiftOption(39), dead(withOption(32), bare(0)),
     dead(withOption(32), withShift(0))},
    {"'", withOption(31), withShiftOption(31), dead(withOption(32), bare(31)),
     dead(withOption(32), withShift(31))},
    {",", key(43), bare(41), withShiftOption(29), withShiftOption(13)},
    {".", key(47), withShift(41), withShiftOption(25), withOption(44)},
    {"/", key(27), withShift(27), withOption(27), withShiftOption(27)},
};

}  // namespace

std::span<const KeystrokeRow> danishKeys() {
    return kDanishKeys;
}

LayoutKeystroke danishKeyStroke(const QString& name, const KeyModifiers& modifiers) {
    return layoutKeystroke(kDanishKeys, name, modifiers);
}
