#pragma once

#include <QString>

#include <span>

#include "Screens/keyboard/KeyModifiers.h"
#include "Screens/keyboard/LayoutKeystroke.h"
#include "Screens/keyboard/LayoutKeystrokeTable.h"

// The keystroke tables of the layouts other than US: each takes the US name of the key at the
// pressed position and types that key's character of its layout through the US keyboard,
// posting the keystrokes itself or handing a key code back (see LayoutKeystrokeTable.h).
// Only shift and option choose the cell.
LayoutKeystroke portugueseKeyStroke(const QString& name, const KeyModifiers& modifiers);
LayoutKeystroke frenchKeyStroke(const QString& name, const KeyModifiers& modifiers);
LayoutKeystroke danishKeyStroke(const QString& name, const KeyModifiers& modifiers);
// Types the character that the Hebrew key's caption shows. With control or command on, the key
// at that position goes out as a shortcut, with every modifier, as on the US layout.
LayoutKeystroke hebrewKeyStroke(const QString& name, const KeyModifiers& modifiers);

// The same tables' rows, for a caller that chooses the cell itself.
std::span<const KeystrokeRow> portugueseKeys();
std::span<const KeystrokeRow> frenchKeys();
std::span<const KeystrokeRow> danishKeys();
std::span<const KeystrokeRow> hebrewKeys();
