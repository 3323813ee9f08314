#pragma once

#include <QMargins>

#include <optional>

struct _XDisplay;

namespace desktop {

// The widths the window manager's frame adds to each side of a top-level window, once it has
// framed it (_NET_FRAME_EXTENTS).
std::optional<QMargins> frameExtents(_XDisplay* connection, unsigned long window);

// Closes a top-level window from its frame, as a user does. Under a window manager that has
// framed it, a click on the close button of its title bar: at the bar's right end, as openbox's
// default theme draws it. Without one, the WM_DELETE_WINDOW message a window manager sends for
// that click.
void closeFromFrame(_XDisplay* connection, unsigned long window);

}  // namespace desktop
