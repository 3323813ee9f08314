#pragma once

#include <QPointer>

#include <array>

#include "Screens/keyboard/FunctionRowCaptions.h"
#include "Screens/keyboard/KeyButton.h"
#include "Screens/keyboard/KeyCaptionTables.h"

// The keyboard panel's keys whose captions change, held weakly: the panel owns them.
struct KeyOutlets {
    // f1Key .. f12Key.
    std::array<QPointer<KeyButton>, functionKeyCount> functionKeys;
    // In the order of numberRowKeyNames and letterKeyNames.
    std::array<QPointer<KeyButton>, numberRowKeyCount> numberRow;
    std::array<QPointer<KeyButton>, letterKeyCount> letters;

    // Keys with a fixed caption and a localised accessibility label.
    QPointer<KeyButton> returnKey, escKey, spaceKey, leftKey, rightKey, upKey, downKey, tabKey,
        deleteKey;

    // The sticky modifiers; each pair shares one flag.
    QPointer<KeyButton> capsKey, fnKey, contolKey;
    QPointer<KeyButton> shiftKey, lShiftKey;
    QPointer<KeyButton> optionKey, rightOptionKey;
    QPointer<KeyButton> commandKey, rightCommandKey;
};
