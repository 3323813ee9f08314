#include "platform/windows/NonActivating.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "platform/x11/QtXDisplay.h"

// Last: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>

namespace platform {

namespace {

// Qt offers every window WM_TAKE_FOCUS; beside input False that still lets a window manager
// offer the window the focus, and count it among the windows Alt+Tab cycles through. Without
// it the window follows the no-input model: the manager never focuses it.
void withdrawTakeFocus(QWidget* window) {
    ::Display* display = qtXDisplay();
    if (!display || !window->testAttribute(Qt::WA_WState_Created)) return;
    const ::Window id = window->winId();
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, id, &protocols, &count)) return;
    const Atom takeFocus = XInternAtom(display, "WM_TAKE_FOCUS", False);
    Atom* end = std::remove(protocols, protocols + count, takeFocus);
    if (end != protocols + count)
        XSetWMProtocols(display, id, protocols, static_cast<int>(end - protocols));
    XFree(protocols);
    XFlush(display);
}

// Withdraws the offer again whenever the window's native window is made anew.
class TakeFocusWithdrawal : public QObject {
  public:
    explicit TakeFocusWithdrawal(QWidget* window) : QObject(window) {
        setObjectName(QStringLiteral("TakeFocusWithdrawal"));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange) withdrawTakeFocus(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void makeNonActivating(QWidget* window) {
    if (!window) return;
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    const auto flags = window->windowFlags() | Qt::WindowDoesNotAcceptFocus;
    // Setting the widget's flags would hide and re-create a native window; its handle takes
    // the flag in place.
    if (auto* handle = window->windowHandle()) {
        window->overrideWindowFlags(flags);
        handle->setFlag(Qt::WindowDoesNotAcceptFocus);
    } else {
        window->setWindowFlags(flags);
    }
    if (!window->findChild<TakeFocusWithdrawal*>(QStringLiteral("TakeFocusWithdrawal"),
                                                 Qt::FindDirectChildrenOnly))
        window->installEventFilter(new TakeFocusWithdrawal(window));
    withdrawTakeFocus(window);
}

}  // namespace platform
