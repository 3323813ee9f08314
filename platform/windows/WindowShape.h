#pragma once

class QRegion;
class QWidget;

namespace platform {

// Sets a window's shape and sends it to the desktop at once: Qt holds the request in its
// buffer until something else flushes the connection, which a window that only moves its shape
// from frame to frame, painting nothing new, never does. An empty shape shows nothing of the
// window (Qt takes an empty mask for none, which shows all of it).
void setWindowShape(QWidget* window, const QRegion& shape);

}  // namespace platform
