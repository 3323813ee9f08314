#include "platform/display/DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

DevicePixels DevicePixels::ofMainScreen() {
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    const QScreen* screen = gui ? QGuiApplication::primaryScreen() : nullptr;
    return DevicePixels(screen ? screen->devicePixelRatio() : 1.0);
}

DevicePixels DevicePixels::ofScreen(const QScreen* screen) {
    if (!screen) return DevicePixels(1.0);
    return DevicePixels(screen->devicePixelRatio(), screen->geometry().topLeft());
}

}  // namespace platform
