#pragma once

#include <QString>

#include <memory>

#include "Screens/keyboard/KeyOutlets.h"
#include "model/SettingsKeyboardModal.h"

// The sticky modifier keys of one keyboard panel and the captions they choose.
//
// A click on shift, fn, control, option or command turns it on until the next key has been
// typed; caps lock stays on until it is clicked again. The flags are the module-level ones,
// so they outlive the panel; every change redraws the modifier keys and all captions.
class StickyModifiers {
  public:
    enum class Modifier { Shift, Fn, Control, Option, Command, CapsLock };

    // Draws every modifier key from its flag, caps lock included, so that a new panel shows
    // the state it inherits. The layout is read from `settings` at each refresh.
    StickyModifiers(KeyOutlets keys, std::shared_ptr<SettingsKeyboardModal> settings);

    // A modifier key's click: invert the flag, redraw its key (both keys of a pair), refresh
    // the captions. No key event is posted.
    void toggle(Modifier modifier);
    // After every key, esc, a layout change and a resize: every modifier but caps lock off.
    void resetOneShotModifiers();
    // The captions of the current layout and flags on every key.
    void refreshKeyTitles();

    // One modifier key's caption: centred "PT Sans Caption" at 13 points, red while on, dark
    // grey while off.
    static void setModifierKeyCaption(KeyButton* button, bool on, const QString& caption);

    const KeyOutlets& keys() const { return keys_; }

  private:
    KeyOutlets keys_;
    std::shared_ptr<SettingsKeyboardModal> settings_;
};
