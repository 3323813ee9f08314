#pragma once

#include "platform/input/EventPoster.h"

// The on-screen keyboard's sticky modifiers at one moment: what a key goes out with.
struct KeyModifiers {
    bool shift = false;
    bool fn = false;
    bool capsLock = false;
    bool option = false;
    bool control = false;
    bool command = false;

    // The module's flags now.
    static KeyModifiers current();
    // The event flag of every modifier that is on.
    platform::ModifierFlags eventFlags() const;
};

// Clears the one-shot modifiers after a key; caps lock stays as it is.
void releaseOneShotModifierFlags();
