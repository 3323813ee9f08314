#pragma once

#include <QColor>
#include <QRectF>
#include <QRegion>

#include <functional>

namespace platform {

// What of a solid window's area shows with the pointer at a position, both in the area's own
// points. It runs off the main thread, so it may use nothing but what it holds.
using ShapeAtPointer = std::function<QRegion(QPointF pointer)>;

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
    // From now on the window takes `shapeAt` the pointer's position, at once and after each move
    // of the pointer (at most a hundred times a second), without the program's main thread: a
    // pointer moving 60 times a second would wake it twice a move. An empty function, or a shape
    // set, ends that.
    virtual void followPointer(ShapeAtPointer shapeAt) = 0;
    virtual void setShown(bool shown) = 0;
};

// Shows the window in this colour; an invalid colour hides it.
inline void showInColor(SolidWindow& window, const QColor& color) {
    window.setColor(color);
    window.setShown(color.isValid());
}

}  // namespace platform
