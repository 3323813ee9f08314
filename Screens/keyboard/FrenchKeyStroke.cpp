#include "Screens/keyboard/LayoutKeystrokeTable.h"
#include "Screens/keyboard/LayoutKeystrokeTables.h"

namespace {

using namespace keystroke_cells;

// The French (AZERTY) layout (tag 104) through US keystrokes: plain, shift, option, shift with
// option.
constexpr KeystrokeRow kFrenchKeys[] = {
    {"A", key(12), key(12), withShiftOption(26), withOption(6)},
    {"B", key(11), key(11), withOption(1), withOption(11)},
    {"C", key(8), key(8), withOption(5), withOption(21)},
    {"D", key(2), key(2), key(2), withOption(38)},
    {"E", key(14), key(14), dead(withOption(34), bare(14)), dead(withOption(34), withShift(14))},
    {"F", key(3), key(3), key(3), withShiftOption(25)},
    {"G", key(5), key(5), withShiftOption(23), withShiftOption(22)},
    {"H", key(4), key(4), dead(withOption(50), withShift(34)), withShiftOption(2)},
    {"I", key(34), key(34), dead(withOption(34), bare(34)), dead(withOption(32), bare(34))},
    {"J", key(38), key(38), withShiftOption(3), withShiftOption(1)},
    {"K", key(40), key(40), dead(withOption(50), withShift(14)),
     dead(withOption(32), withShift(14))},
    {"L", key(37), key(37), key(37), withShift(42)},
    {"M", key(43), withShift(44), withOption(23), withShiftOption(44)},
    {"N", key(45), key(45), withShift(50), withShiftOption(11)},
    {"O", key(31), key(31), withOption(12), withShiftOption(12)},
    {"P", key(35), key(35), key(35), withShiftOption(35)},
    {"Q", key(0), key(0), withOption(39), withShiftOption(39)},
    {"R", key(15), key(15), withOption(15), withShiftOption(29)},
    {"S", key(1), key(1), withShiftOption(37), withOption(13)},
    {"T", key(17), key(17), withOption(17), withOption(19)},
    {"U", key(32), key(32), withOption(29), withOption(25)},
    {"V", key(9), key(9), withShiftOption(9), withOption(9)},
    {"W", key(6), key(6), withShiftOption(46), withShiftOption(0)},
    {"X", key(7), key(7), key(7), withShiftOption(18)},
    {"Y", key(16), key(16), withShiftOption(41), dead(withOption(32), withShift(16))},
    {"Z", key(13), key(13), withShiftOption(20), withShiftOption(21)},
    {"1", keyFlipShift(26), keyFlipShift(18), withShiftOption(40), withOption(14)},
    {"2", dead(withOption(14), bare(14)), bare(19), dead(withOption(32), bare(14)),
     withShiftOption(13)},
    {"3", keyFlipShift(39), keyFlipShift(20), withOption(33), withShiftOption(33)},
    {"4", key(39), keyFlipShift(21), withOption(30), withShiftOption(30)},
    {"5", keyFlipShift(25), keyFlipShift(23), withShift(33), bare(33)},
    {"6", withOption(22), keyFlipShift(22), withOption(26), withOption(0)},
    {"7", dead(withOption(50), bare(14)), keyFlipShift(26), withOption(42), withShiftOption(42)},
    {"8", keyFlipShift(18), keyFlipShift(28), withOption(18), dead(withOption(34), withShift(32))},
    {"9", withOption(8), keyFlipShift(25), withShiftOption(8), withShiftOption(16)},
    {"0", dead(withOption(50), bare(0)), keyFlipShift(29), withOption(31), withShiftOption(31)},
    {"`", keyFlipShift(43), withShift(47), withOption(43), withOption(47)},
    {"-", keyFlipShift(29), withShiftOption(28), withShift(30), bare(30)},
    {"=", key(27), key(27), withShiftOption(27), withOption(27)},
    {"[", keyFlipShift(22), withOption(32), dead(withOption(34), bare(31)), withShiftOption(38)},
    {"]", keyFlipShift(21), key(28), withShiftOption(19), withOption(16)},
    {"\\", withOption(50), withOption(20), withShift(19), withShift(20)},
    {";", key(46), key(46), key(46), withShiftOption(4)},
    {"'", dead(withOption(50), bare(32)), withShift(23), dead(withOption(50), withShift(32)),
     withShiftOption(15)},
    {",", key(41), bare(47), withOption(41), withOption(28)},
    {".", keyFlipShift(41), bare(44), withOption(44), bare(42)},
    {"/", key(24), withShift(24), key(24), withShiftOption(24)},
};

}  // namespace

std::span<const KeystrokeRow> frenchKeys() {
    return kFrenchKeys;
}

LayoutKeystroke frenchKeyStroke(const QString& name, const KeyModifiers& modifiers) {
    return layoutKeystroke(kFrenchKeys, name, modifiers);
}
