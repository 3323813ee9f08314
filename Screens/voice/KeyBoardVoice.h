#pragma once

#include <QString>

#include <cstdint>

// Spoken key presses: the dispatcher key ("Press A", "Press page up", "caps lock on") typed as
// one key into the application in front. Only the on-screen keyboard's one-shot shift applies,
// and nothing waits for a scanning mode.
class KeyBoardVoice {
  public:
    // "Press A" to "Press Z", "Press number 0" to "Press number 9", one-character keys, "Press
    // space": with the keyboard's shift when it is on, which this key then uses up.
    void pressKey(const QString& text);
    // "Press F1" to "Press F15", "Press tab", "Press page up" and the other named keys.
    void pressNavigationKey(const QString& text);
    // "caps lock on" presses caps lock and leaves it down; "caps lock off" lets it go.
    void holdOrReleaseKey(const QString& text);
    // "Press Dot", "Press Colon" and the other punctuation names.
    void pressPunctuation(const QString& text);
};

KeyBoardVoice& sharedKeyBoardVoice();

// The key code of a spoken key name; 0 for a name outside the table.
std::uint16_t keyNameToKeyCode(const QString& name);
