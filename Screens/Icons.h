#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The program's images, painted on demand so that they stay sharp at any size.
//
// Toolbar button images ("handsFreeMode", "xyMode", "radarMode", "microphone", "speechOver",
// "keyboard", "setting", "help", "close") carry only their shape: the drawn parts are opaque
// black on a transparent background, for callers to tint. Status-area images (the main icon
// "StatusBarButtonImage" and the "toolBar...Active" / "toolBar...Deactive" pairs) carry their
// own colours and are shown as they are.

// A square `size` x `size` ARGB32 premultiplied image of that name; a null image for an unknown
// name or a size below 1.
QImage iconNamed(const QString& name, int size = 64);

// Every name iconNamed knows, toolbar images first.
QStringList iconNames();
