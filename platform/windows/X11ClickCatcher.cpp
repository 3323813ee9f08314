#include "platform/windows/X11ClickCatcher.h"
#include "platform/display/DevicePixels.h"
#include "platform/x11/OwnXWindows.h"

#include <QCoreApplication>
#include <QEvent>

#include <xcb/xcb.h>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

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

X11ClickCatcher::X11ClickCatcher(::Display* display, QWidget* owner)
    : display_(display), owner_(owner) {
    if (!display_ || !owner_) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = ButtonPressMask | ButtonReleaseMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, InputOnly,
                            CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    // The clicks it catches are the program's: global monitors leave them to the owner.
    own_x_windows::add(window_);
    XFlush(display_);
    owner_->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ClickCatcher::~X11ClickCatcher() {
    if (!window_) return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    own_x_windows::remove(window_);
    XDestroyWindow(display_, window_);
    XSync(display_, False);
}

void X11ClickCatcher::setGeometry(const QRect& area) {
    if (!window_ || area.isEmpty()) return;
    const QRect pixels = DevicePixels::ofMainScreen().toDevice(QRectF(area));
    XMoveResizeWindow(display_, window_, pixels.x(), pixels.y(), unsigned(pixels.width()),
                      unsigned(pixels.height()));
    XFlush(display_);
}

void X11ClickCatcher::setCatching(bool catching) {
    catching_ = catching;
    update();
}

void X11ClickCatcher::onButtonPress(ButtonHandler handler) {
    pressed_ = std::move(handler);
}

void X11ClickCatcher::onButtonRelease(ButtonHandler handler) {
    released_ = std::move(handler);
}

void X11ClickCatcher::update() {
    if (!window_) return;
    const bool map = catching_ && owner_ && owner_->isVisible();
    if (map == mapped_) return;
    mapped_ = map;
    if (map) {
        stackUnderOwner();
        XMapWindow(display_, window_);
    } else {
        XUnmapWindow(display_, window_);
    }
    // A click that another connection posts next must find the change made.
    XSync(display_, False);
}

unsigned long X11ClickCatcher::ownerWindow() const {
    return owner_ && owner_->windowHandle() ? owner_->winId() : 0;
}

void X11ClickCatcher::stackUnderOwner() {
    // The sibling must be a child of the root: a window manager's frame, if there is one.
    Window sibling = ownerWindow();
    const Window root = DefaultRootWindow(display_);
    while (sibling) {
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, sibling, &rootReturn, &parent, &children, &count)) return;
        if (children) XFree(children);
        if (parent == root) break;
        sibling = parent;
    }
    if (!sibling) return;
    XWindowChanges changes{};
    changes.sibling = sibling;
    changes.stack_mode = Below;
    XConfigureWindow(display_, window_, CWSibling | CWStackMode, &changes);
    XFlush(display_);
}

bool X11ClickCatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        update();
    return QObject::eventFilter(watched, event);
}

bool X11ClickCatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            // Press and release events have the same layout.
            const auto* button = static_cast<const xcb_button_press_event_t*>(message);
            if (button->event != window_) return false;
            const auto& handler =
                (event->response_type & 0x7f) == XCB_BUTTON_PRESS ? pressed_ : released_;
            if (const auto which = buttonOf(button->detail); which != Qt::NoButton && handler)
                handler(
                    {DevicePixels::ofMainScreen().toPoints(QPointF(button->root_x, button->root_y)),
                     which, button->time});
            return true;
        }
        case XCB_CONFIGURE_NOTIFY: {
            // The owner was raised or moved: back directly under it.
            const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
            if (mapped_ && configure->window == ownerWindow()) stackUnderOwner();
            return false;
        }
        default:
            return false;
    }
}

}  // namespace platform
