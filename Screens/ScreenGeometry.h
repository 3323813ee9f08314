#pragma once

#include <QSizeF>

// Size of the main screen in points, taken once at first use (display changes are not seen).
// An empty size when there is no screen.
const QSizeF& screenSize();

// Side of the desktop's panel (the dock): 0 bottom, 1 left, 2 right.
enum DockPosition { DockBottom = 0, DockLeft = 1, DockRight = 2 };
int dockPosition();
// The panel's thickness in points on its side; 0 without a main screen.
double dockSize();
