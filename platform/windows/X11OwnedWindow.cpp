#include "platform/windows/X11OwnedWindow.h"

#include <QCoreApplication>
#include <QEvent>

#include <xcb/xcb.h>

#include "platform/x11/OwnXWindows.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace platform {

X11OwnedWindow::X11OwnedWindow(::Display* display, unsigned long window, QWidget* owner)
    : display_(display), window_(window), owner_(owner) {
    own_x_windows::add(window_);
    XFlush(display_);
    if (owner_) owner_->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11OwnedWindow::~X11OwnedWindow() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    own_x_windows::remove(window_);
    XDestroyWindow(display_, window_);
    XSync(display_, False);
}

void X11OwnedWindow::setWanted(bool wanted) {
    wanted_ = wanted;
    update();
}

void X11OwnedWindow::update() {
    const bool map = wanted_ && owner_ && owner_->isVisible();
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

unsigned long X11OwnedWindow::ownerWindow() const {
    return owner_ && owner_->windowHandle() ? owner_->winId() : 0;
}

void X11OwnedWindow::stackUnderOwner() {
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

bool X11OwnedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        update();
    return QObject::eventFilter(watched, event);
}

// The owner was raised or moved: back directly under it.
bool X11OwnedWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
    if (mapped_ && configure->window == ownerWindow()) stackUnderOwner();
    return false;
}

}  // namespace platform
