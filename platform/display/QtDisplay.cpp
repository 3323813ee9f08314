#include "platform/display/QtDisplay.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/display/Coordinates.h"

namespace platform {
namespace {

const QScreen* mainScreen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

}  // namespace

std::optional<QRectF> QtDisplay::mainScreenFrame() const {
    const auto* screen = mainScreen();
    if (!screen) return std::nullopt;
    return QRectF(QPointF(0, 0), QSizeF(screen->geometry().size()));
}

std::optional<QRectF> QtDisplay::mainScreenVisibleFrame() const {
    const auto* screen = mainScreen();
    if (!screen) return std::nullopt;
    const QRectF frame = screen->geometry();
    const QRectF available = QRectF(screen->availableGeometry()).translated(-frame.topLeft());
    return flippedRect(available, frame.height());
}

std::vector<QRectF> QtDisplay::screenFrames() const {
    std::vector<QRectF> frames;
    const auto* main = mainScreen();
    if (!main) return frames;
    const QRectF mainFrame = main->geometry();
    frames.push_back(QRectF(QPointF(0, 0), mainFrame.size()));
    for (const auto* screen : QGuiApplication::screens()) {
        if (screen == main) continue;
        const QRectF frame = QRectF(screen->geometry()).translated(-mainFrame.topLeft());
        frames.push_back(flippedRect(frame, mainFrame.height()));
    }
    return frames;
}

}  // namespace platform
