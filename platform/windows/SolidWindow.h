#pragma once

#include <QColor>
#include <QRectF>
#include <QRegion>

namespace platform {

// A window of one colour that the desktop fills itself, kept directly under the window that owns
// it: the program never paints it, so moving it or changing its shape costs no repaint and sends
// no image. Clicks pass through it. It shows while it is asked to and its owner is shown.
class SolidWindow {
  public:
    virtual ~SolidWindow() = default;
    virtual void setColor(const QColor& color) = 0;
    // The area in screen points, origin at the top left.
    virtual void setGeometry(const QRectF& area) = 0;
    // What of the area shows, in the area's own points; the whole area until it is set. An empty
    // shape shows nothing.
    virtual void setShape(const QRegion& shape) = 0;
    // The same in the area's device pixels, finer than points on a high-density screen.
    virtual void setShapeInPixels(const QRegion& shape) = 0;
    // From now on the window shows `aroundPointer`, a shape in the area's points with the pointer
    // at its origin, wherever the pointer goes: at once and after each move of the pointer (at
    // most a hundred times a second), without the program's main thread, which a pointer moving
    // 60 times a second would wake twice a move. The shape only moves: it is sent once, and each
    // move sends its motion and one fill.
    virtual void followPointer(const QRegion& aroundPointer) = 0;
    // Leaves the shape where it is; so does a shape set.
    virtual void stopFollowing() = 0;
    virtual void setShown(bool shown) = 0;
};

// Shows the window in this colour; an invalid colour hides it.
inline void showInColor(SolidWindow& window, const QColor& color) {
    window.setColor(color);
    window.setShown(color.isValid());
}

}  // namespace platform
