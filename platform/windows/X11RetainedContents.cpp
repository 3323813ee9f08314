#include "platform/windows/X11RetainedContents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include "platform/x11/QtXDisplay.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace platform {

X11RetainedContents::X11RetainedContents() {
    QCoreApplication::instance()->installEventFilter(this);
}

X11RetainedContents::~X11RetainedContents() {
    if (auto* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

// A window is shown once its native window exists and before it is mapped.
bool X11RetainedContents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    ::Display* display = qtXDisplay();
    if (!window->isWindow() || !window->windowHandle() || !display) return false;
    const QScreen* screen = window->screen();
    if (screen && window->geometry().contains(screen->geometry())) return false;
    XSetWindowAttributes attributes{};
    attributes.backing_store = WhenMapped;
    XChangeWindowAttributes(display, window->winId(), CWBackingStore, &attributes);
    XFlush(display);
    return false;
}

}  // namespace platform
