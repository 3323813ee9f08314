#pragma once

#include <QUrl>

// The program's own window for a help page that no browser opens: the page, buttons that
// scroll it a page at a time and one that closes the window. It takes no keyboard focus, so
// clicks alone work it. One window at a time; showing another page replaces the first.
void showHelpWindow(const QUrl& page);
// The window while it is open, for tests; null otherwise.
class QWidget* helpWindow();
