#include "Screens/keyboard/KeyModifiers.h"

#include "Screens/ModeState.h"

namespace {

struct ModifierRow {
    bool KeyModifiers::*modifier;
    bool* flag;
    platform::ModifierFlags eventFlag;
    bool oneShot;
};

const ModifierRow kModifiers[] = {
    {&KeyModifiers::capsLock, &isCapsLockOn, platform::CapsLockFlag, false},
    {&KeyModifiers::shift, &isShiftOn, platform::ShiftFlag, true},
    {&KeyModifiers::control, &isControlOn, platform::ControlFlag, true},
    {&KeyModifiers::option, &isOptionOn, platform::OptionFlag, true},
    {&KeyModifiers::command, &isCommandOn, platform::CommandFlag, true},
    {&KeyModifiers::fn, &isFnOn, platform::FnFlag, true},
};

}  // namespace

KeyModifiers KeyModifiers::current() {
    KeyModifiers modifiers;
    for (const auto& row : kModifiers) modifiers.*row.modifier = *row.flag;
    return modifiers;
}

platform::ModifierFlags KeyModifiers::eventFlags() const {
    platform::ModifierFlags flags = 0;
    for (const auto& row : kModifiers) {
        if (this->*row.modifier) flags |= row.eventFlag;
    }
    return flags;
}

void releaseOneShotModifierFlags() {
    for (const auto& row : kModifiers) {
        if (row.oneShot) *row.flag = false;
    }
}
