#pragma once

#include <QPointer>
#include <QString>

#include "platform/windows/WindowController.h"

// The open windows of the desktop, one button each: a click (or a dwell, a scanning click, a
// spoken click) on one brings that window to the front and closes the list. The list takes no
// keyboard focus, so the window the user was typing into keeps it until another is chosen.
class WindowSwitcher : public platform::WindowController {
    Q_OBJECT
  public:
    // Shows the list anew, in place of one already open. Where the window manager lists no
    // windows, or none is open, an alert says so instead.
    static void show();
    // The list while it is open.
    static WindowSwitcher* shown();

  private:
    WindowSwitcher();
};

// Runs the desktop's own overview or launcher script (`script`: "Mission" or "launchpad");
// where the desktop has none, the script fails and the list of open windows shows instead.
void showWindowOverview(const QString& script);
