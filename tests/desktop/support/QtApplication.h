#pragma once

#include <QApplication>
#include <QCoreApplication>

#include <memory>

namespace desktop {

// A QApplication on the xcb platform, connected to $DISPLAY (a private server's, set by
// XvfbServer), so that the program's windows are real X windows.
std::unique_ptr<QApplication> xcbApplication();
// A QCoreApplication, for tests of what needs an event loop and no windows.
std::unique_ptr<QCoreApplication> coreApplication();

}  // namespace desktop
