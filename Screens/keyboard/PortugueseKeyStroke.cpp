#include "Screens/keyboard/LayoutKeystrokeTable.h"
#include "Screens/keyboard/LayoutKeystrokeTables.h"

namespace {

using namespace keystroke_cells;

// The Portuguese layout (tag 103) through US keystrokes: plain, shift, option, shift with option.
constexpr KeystrokeRow kPortugueseKeys[] = {
    {"A", key(0), key(0), withOption(0), withShiftOption(0)},
    {"B", key(11), key(11), withOption(11), withOption(11)},
    {"C", key(8), key(8), withOption(5), withOption(5)},
    {"D", key(2), key(2), key(2), withOption(38)},
    {"E", key(14), key(14), withOption(39), withShiftOption(39)},
    {"F", key(3), key(3), key(3), keyFlipShift(3)},
    {"G", key(5), key(5), withOption(4), withOption(4)},
    {"H", key(4), key(4), withShiftOption(17), withShiftOption(17)},
    {"I", key(34), key(34), withShiftOption(11), withOption(40)},
    {"J", key(38), key(38), withShiftOption(43), withShiftOption(43)},
    {"K", key(40), key(40), withShiftOption(13), withShiftOption(29)},
    {"L", key(37), key(37), withOption(30), withShiftOption(30)},
    {"M", key(46), key(46), key(46), withOption(46)},
    {"N", key(45), key(45), withOption(37), withOption(37)},
    {"O", key(31), key(31), withOption(31), withShiftOption(31)},
    {"P", key(35), key(35), withOption(35), withShiftOption(35)},
    {"Q", key(12), key(12), withOption(12), withShiftOption(12)},
    {"R", key(15), key(15), withOption(15), withOption(15)},
    {"S", key(1), key(1), key(1), withOption(1)},
    {"T", key(17), key(17), withOption(19), withOption(19)},
    {"U", key(32), key(32), withOption(17), withShiftOption(26)},
    {"V", key(9), key(9), withOption(9), withOption(9)},
    {"W", key(13), key(13), withOption(13), withOption(13)},
    {"X", key(7), key(7), withOption(42), withShiftOption(42)},
    {"Y", key(16), key(16), withOption(16), withOption(16)},
    {"Z", key(6), key(6), withOption(6), withOption(6)},
    {"1", key(18), key(18), withShiftOption(40), withOption(18)},
    {"2", key(19), withShift(39), withShift(19), withShiftOption(23)},
    {"3", key(20), key(20), withShiftOption(19), withShiftOption(22)},
    {"4", key(21), key(21), withOption(20), withOption(21)},
    {"5", key(23), key(23), withShiftOption(15), withOption(23)},
    {"6", key(22), withShift(26), withOption(26), withOption(28)},
    {"7", key(26), bare(44), withOption(44), withShiftOption(18)},
    {"8", key(28), withShift(25), bare(33), withShift(33)},
    {"9", key(25), withShift(29), bare(30), withShift(30)},
    {"0", key(29), bare(24), withOption(24), withOption(7)},
    {"`", keyFlipShift(43), withShift(47), withOption(43), withOption(47)},
    {"-", bare(39), withShift(44), withOption(22), withShiftOption(44)},
    {"=", withShift(24), withShift(28), withShiftOption(24), withShiftOption(9)},
    {"[", withOption(29), withOption(25), withShiftOption(28), withOption(40)},
    {"]", withOption(14), bare(50), withOption(32), withShiftOption(5)},
    {"\\", key(42), key(42), withShiftOption(20), withShiftOption(21)},
    {";", withOption(8), withShiftOption(8), withShiftOption(6), withShiftOption(7)},
    {"'", withShift(50), withOption(34), withOption(45), withShiftOption(34)},
    {",", key(43), bare(41), withOption(33), withShiftOption(33)},
    {".", key(47), withShift(41), withOption(41), withShiftOption(25)},
    {"/", key(27), withShift(27), withShiftOption(27), withOption(27)},
};

}  // namespace

std::span<const KeystrokeRow> portugueseKeys() {
    return kPortugueseKeys;
}

LayoutKeystroke portugueseKeyStroke(const QString& name, const KeyModifiers& modifiers) {
    return layoutKeystroke(kPortugueseKeys, name, modifiers);
}
