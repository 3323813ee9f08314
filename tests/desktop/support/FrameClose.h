#pragma once

struct _XDisplay;

namespace desktop {

// Closes a top-level window from its frame, as a user does. Under a window manager that has
// framed it, a click on the close button of its title bar: at the bar's right end, as openbox's
// default theme draws it. Without one, the WM_DELETE_WINDOW message a window manager sends for
// that click.
void closeFromFrame(_XDisplay* connection, unsigned long window);

}  // namespace desktop
