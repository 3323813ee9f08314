#pragma once

#include <qnamespace.h>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// A press or release of the left, middle or right button that a catcher took.
struct CaughtButton {
    // Screen position in points, origin at the top left.
    QPointF position;
    Qt::MouseButton button = Qt::NoButton;
    // The desktop's time of the event in milliseconds, for counting double clicks.
    std::uint32_t timeMs = 0;
};

// An input-only window over an area of the screen, kept directly under the window that owns
// it: while it catches, clicks in the area that the owner does not take itself end on it and
// reach no application. It paints nothing, so the screen below stays as it is without a
// compositor too. Its clicks are the program's own: global monitors leave them to the owner.
class ClickCatcher {
  public:
    virtual ~ClickCatcher() = default;
    // The area in the owner's screen points, origin at the top left.
    virtual void setGeometry(const QRect& area) = 0;
    // Catches while the owner is shown; not catching lets every click through.
    virtual void setCatching(bool catching) = 0;
    virtual bool catching() const = 0;
    // A point in screen points where clicks pass while it catches, or none. A window manager
    // that holds a press on a window to focus it hands it on a moment later, to the window under
    // the pointer then: the point of a click the program posted stays open for it meanwhile.
    virtual void setOpening(std::optional<QPointF> point) = 0;
    // Called with each press or release of the left, middle or right button that it catches;
    // the wheel's clicks it only swallows.
    using ButtonHandler = std::function<void(const CaughtButton&)>;
    virtual void onButtonPress(ButtonHandler handler) = 0;
    virtual void onButtonRelease(ButtonHandler handler) = 0;
};

}  // namespace platform
