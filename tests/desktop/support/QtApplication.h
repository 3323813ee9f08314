#pragma once

#include <QApplication>

#include <chrono>
#include <functional>
#include <memory>

namespace desktop {

// A QApplication on the xcb platform, connected to $DISPLAY (a private server's, set by
// XvfbServer), so that the program's windows are real X windows.
std::unique_ptr<QApplication> xcbApplication();
// A QCoreApplication, for tests that need Qt's event loop but no windows.
std::unique_ptr<QCoreApplication> coreApplication();
// Runs Qt's events until `done` holds (asked after each turn) or `timeout` passes.
bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

}  // namespace desktop
