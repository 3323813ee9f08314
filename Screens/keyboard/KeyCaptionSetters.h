#pragma once

#include "Screens/keyboard/CaptionSelection.h"
#include "Screens/keyboard/KeyOutlets.h"

// Write captions onto a panel's keys. Keys the panel does not have are skipped.

// The function row as "F1" .. "F12" without images; accessibility texts stay as they are.
void setFunctionKeyTitles(const KeyOutlets& keys);
// The function row as media-key icons with empty titles, their localised accessibility help,
// and the localised accessibility labels of return, esc, space, the arrows, tab and delete.
void setFunctionKeyIcons(const KeyOutlets& keys);
// The function row as the choice says, then the number row and the letters.
void applyKeyCaptions(const KeyOutlets& keys, const KeyCaptions& captions);
