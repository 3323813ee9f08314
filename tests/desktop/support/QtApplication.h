#pragma once

#include <QApplication>

#include <memory>

namespace desktop {

// A QApplication on the xcb platform, connected to $DISPLAY (a private server's, set by
// XvfbServer), so that the program's windows are real X windows.
std::unique_ptr<QApplication> xcbApplication();
// A QCoreApplication, for tests that need Qt's event loop but no windows.
std::unique_ptr<QCoreApplication> coreApplication();

}  // namespace desktop
