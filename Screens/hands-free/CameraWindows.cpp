#include "Screens/hands-free/CameraWindows.h"

#include <QGuiApplication>
#include <QScreen>

#include "Screens/ToolbarClearance.h"

CameraImageWindow& CameraWindows::namedWindow(const QString& name) {
    auto& window = windows_[name];
    if (!window) window = new CameraImageWindow(name);
    return *window;
}

void CameraWindows::setFullScreen(const QString& name) {
    auto& window = namedWindow(name);
    // Without a window manager the state alone changes nothing: the geometry covers the screen.
    if (auto* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->geometry());
    window.setWindowState(Qt::WindowFullScreen);
}

void CameraWindows::moveWindow(const QString& name, int x, int y) {
    auto& window = namedWindow(name);
    if (window.isFullScreen()) return;
    window.move(x, y);
    moveClearOfToolbar(&window);
}

void CameraWindows::showImage(const QString& name, const QImage& image) {
    namedWindow(name).showImage(image);
}

void CameraWindows::destroyWindow(const QString& name) {
    if (auto found = windows_.find(name); found != windows_.end()) {
        delete found->second.data();
        windows_.erase(found);
    }
}

void CameraWindows::destroyAllWindows() {
    for (auto& [name, window] : windows_) delete window.data();
    windows_.clear();
}
