#pragma once

#include <QPointF>
#include <QSizeF>

#include "platform/settings/Record.h"

// Where a keyboard window of `size` opens for a click at `point` (bottom-left coordinates):
// centred on the point, 40 points above it near the bottom of the screen, else with its top
// edge 40 points below it. Not clamped to the screen.
QPointF keyboardOriginNearPoint(double x, double y, double width, double height);

// The keyboard's base size in the user defaults "keyBoardWidth" and "keyBoardHeight".
QSizeF keyboardBaseSize();
void storeKeyboardBaseSize(double width, double height);
// A stored zoom percent as a factor: the integer as a 32-bit float over 100, widened; 1 when
// the record has none.
double keyboardZoomFactor(const platform::Attribute<int>& percent);
// The key area at these zoom factors: the base width by the width factor, the base height by
// the height factor.
QSizeF zoomedKeyboardSize(double widthFactor, double heightFactor);
// Brings a stored base size that is missing, too small or too tall for the screen back into
// bounds; the first step of the start-up restore.
void normalizeKeyboardBaseSize();
