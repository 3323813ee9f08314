#pragma once

#include <QRectF>

#include <optional>

class QWidget;

// The toolbar stays above every other window, under the status icon at the top of the screen
// (or above it where the status area is at the bottom). The program's other windows open where
// the toolbar does not lie, shown now or opened again later from the icon, so that their title
// bars, close buttons and controls stay in reach. Frames are in the program's bottom-left
// coordinates.

// The main screen's visible frame less the toolbar's band: the larger of its parts above and
// below the toolbar; the whole visible frame before the toolbar was first shown. Absent without
// a screen.
std::optional<QRectF> visibleFrameClearOfToolbar();

// A top-level window's frame as it is or will be placed, in bottom-left coordinates: a move
// places the frame's top-left, and the decoration is known once the window manager has framed
// the window.
QRectF outerFrame(const QWidget* window);

// `frame` moved the least needed to lie within `area`; a frame larger than the area keeps its
// left and top edges inside it (where a title bar and its close button are).
QRectF keptWithin(QRectF frame, const QRectF& area);

// Moves a top-level window by its frame, the window manager's title bar included, the least
// needed to lie clear of the toolbar.
void moveClearOfToolbar(QWidget* window);
// Centres a top-level window's frame in the part of the screen that the toolbar leaves free.
void centreClearOfToolbar(QWidget* window);
