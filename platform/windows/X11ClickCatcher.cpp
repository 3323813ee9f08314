#include "platform/windows/X11ClickCatcher.h"
#include "platform/display/DevicePixels.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace platform {

namespace {

// X numbers the buttons 1 left, 2 middle, 3 right; 4 to 7 are the wheel's clicks.
Qt::MouseButton buttonOf(xcb_button_t detail) {
    switch (detail) {
        case 1:
            return Qt::LeftButton;
        case 2:
            return Qt::MiddleButton;
        case 3:
            return Qt::RightButton;
        default:
            return Qt::NoButton;
    }
}

}  // namespace

X11ClickCatcher::X11ClickCatcher(::Display* display, QWidget* owner) : display_(display) {
    if (!display_ || !owner) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = ButtonPressMask | ButtonReleaseMask;
    // The clicks it catches are the program's own window's: global monitors leave them to the
    // owner.
    window_ = std::make_unique<X11OwnedWindow>(
        display_,
        XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, InputOnly,
                      CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes),
        owner);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ClickCatcher::~X11ClickCatcher() {
    if (window_) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11ClickCatcher::setGeometry(const QRect& area) {
    if (!window_ || area.isEmpty()) return;
    area_ = DevicePixels::ofMainScreen().toDevice(QRectF(area));
    XMoveResizeWindow(display_, window_->window(), area_.x(), area_.y(), unsigned(area_.width()),
                      unsigned(area_.height()));
    applyOpening();
}

void X11ClickCatcher::setOpening(std::optional<QPointF> point) {
    opening_.reset();
    if (point) opening_ = DevicePixels::ofMainScreen().toDevice(*point);
    applyOpening();
}

// The window takes input everywhere but at the opening's one pixel.
void X11ClickCatcher::applyOpening() {
    if (!window_) return;
    XShapeCombineMask(display_, window_->window(), ShapeInput, 0, 0, None, ShapeSet);
    if (opening_) {
        XRectangle pixel{short(opening_->x() - area_.x()), short(opening_->y() - area_.y()), 1, 1};
        XShapeCombineRectangles(display_, window_->window(), ShapeInput, 0, 0, &pixel, 1,
                                ShapeSubtract, Unsorted);
    }
    // A click that another connection posts next must find the change made.
    XSync(display_, False);
}

void X11ClickCatcher::setCatching(bool catching) {
    catching_ = catching;
    if (window_) window_->setWanted(catching);
}

void X11ClickCatcher::onButtonPress(ButtonHandler handler) {
    pressed_ = std::move(handler);
}

void X11ClickCatcher::onButtonRelease(ButtonHandler handler) {
    released_ = std::move(handler);
}

bool X11ClickCatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !window_) return false;
    const auto type = static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f;
    if (type != XCB_BUTTON_PRESS && type != XCB_BUTTON_RELEASE) return false;
    // Press and release events have the same layout.
    const auto* button = static_cast<const xcb_button_press_event_t*>(message);
    if (button->event != window_->window()) return false;
    const auto& handler = type == XCB_BUTTON_PRESS ? pressed_ : released_;
    if (const auto which = buttonOf(button->detail); which != Qt::NoButton && handler)
        handler({DevicePixels::ofMainScreen().toPoints(QPointF(button->root_x, button->root_y)),
                 which, button->time});
    return true;
}

}  // namespace platform
