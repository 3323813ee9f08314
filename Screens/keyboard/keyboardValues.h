#pragma once

#include <QString>

#include "Screens/keyboard/KeyModifiers.h"

// The on-screen keyboard's key typing service. A key hands over a command text ("Press A",
// "Press number 5", "Press tab"), which becomes the name of the US key at that position and
// goes out as the keystrokes of the chosen layout with the sticky modifiers. It keeps no state
// of its own. One instance, `sharedKeyboardValues()`.
class keyboardValues {
  public:
    virtual ~keyboardValues() = default;

    // The character keys: "Press " is dropped, and "number " too from what is longer than one
    // character.
    virtual void typeKeyCommand(const QString& command);
    // Types the key now, or 0.3 s later while the XY or radar mode runs, with the modifiers of
    // the moment of the call. A key typed later leaves the modifier flags to its caller, which
    // releases them after every key.
    virtual void typeKeyNamed(const QString& name);
    // The navigation and function keys: "Press " is dropped; "page up" and "page down" are the
    // keys "PGUP" and "PGDN".
    virtual void typeNavigationKeyCommand(const QString& command);
};

keyboardValues& sharedKeyboardValues();

// Posts the key `name` of the layout chosen in the keyboard settings with `modifiers`: the US
// key as it is, or what the layout's keystroke table makes of it; a character key types the
// caption it shows, and a dead key waits for the key it accents. True when the key went out
// with the modifiers or was typed as text, and the modifiers are then spent; false when the
// table typed it with modifiers of its own.
bool postNamedKey(const QString& name, const KeyModifiers& modifiers);
// Forgets a dead key that waits for its key.
void dropPendingAccent();
