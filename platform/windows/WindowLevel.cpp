#include "platform/windows/WindowLevel.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "platform/x11/QtXDisplay.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace platform {
namespace {

constexpr const char* levelProperty = "corvaneWindowLevel";

}  // namespace

void setWindowLevel(QWidget* window, int level) {
    window->setProperty(levelProperty, level);
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, level > 0);
    } else if (auto* handle = window->windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, level > 0);  // keeps the window mapped
    }
    if (window->isVisible()) raiseWindowsByLevel();
}

int windowLevel(const QWidget* window) {
    return window->property(levelProperty).toInt();
}

void raiseWindowsByLevel() {
    auto windows = QApplication::topLevelWidgets();
    windows.removeIf(
        [](QWidget* w) { return !w->isVisible() || !w->property(levelProperty).isValid(); });
    std::stable_sort(windows.begin(), windows.end(),
                     [](QWidget* a, QWidget* b) { return windowLevel(a) < windowLevel(b); });
    for (auto* window : windows) window->raise();
    // Qt leaves the requests in its buffer until something else flushes it.
    if (auto* display = qtXDisplay()) XFlush(display);
}

QList<QWidget*> windowsTitled(const QString& title) {
    QList<QWidget*> found;
    for (auto* window : QApplication::topLevelWidgets())
        if (window->isWindow() && window->windowTitle() == title) found << window;
    std::stable_sort(found.begin(), found.end(),
                     [](QWidget* a, QWidget* b) { return windowLevel(a) > windowLevel(b); });
    return found;
}

void closeWindowsTitled(const QString& title) {
    for (auto* window : windowsTitled(title)) window->close();
}

}  // namespace platform
