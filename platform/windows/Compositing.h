#pragma once

class QWidget;

namespace platform {

// Whether a compositing manager runs on the desktop, so that the transparent parts of a
// translucent window show what lies below; without one they show black.
bool compositorRunning();

// Makes a window that shows only part of itself translucent where a compositing manager shows
// what lies below; without one it stays opaque and Qt never fills it, so it paints what of it
// shows itself and touches no page of its backing store elsewhere. An ARGB window would show
// black there anyway, and the X server would keep a pixmap of its whole size to blend it from.
// Whether it is translucent. Before the window is first shown.
bool setTranslucentWhereComposited(QWidget* window);

}  // namespace platform
