#include "platform/windows/WindowLevel.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <xcb/xcb.h>

#include "platform/x11/OwnXWindows.h"
#include "platform/x11/QtXDisplay.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace platform {
namespace {

constexpr const char* levelProperty = "corvaneWindowLevel";

std::vector<QWidget*> windowsWithALevel() {
    auto windows = QApplication::topLevelWidgets();
    windows.removeIf(
        [](QWidget* w) { return !w->isVisible() || !w->property(levelProperty).isValid(); });
    return {windows.begin(), windows.end()};
}

// Another application's window mapped or restacked later lands above the program's windows:
// without a window manager every new window does, under one the popups and menus of other
// applications (override-redirect) do. This watch hears of every top-level mapped or
// configured on Qt's own connection and restacks the windows by level when one of another
// client lies above them. It belongs to the application, whose connection it selected events
// on, and goes with it: a later application has a connection, and a watch, of its own.
class StackingWatch final : public QObject, public QAbstractNativeEventFilter {
  public:
    static void install() {
        static QPointer<StackingWatch> watch;
        if (watch || !qApp) return;
        if (auto* display = qtXDisplay()) watch = new StackingWatch(display);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t window = 0;
        switch (event->response_type & 0x7f) {
            case XCB_MAP_NOTIFY: {
                const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
                if (map->event != root_) return false;
                window = map->window;
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
                if (configure->event != root_ || configure->window == root_) return false;
                window = configure->window;
                break;
            }
            default:
                return false;
        }
        if (!isOwn(window)) restackSoon();
        // Qt selected none of the root's substructure events and takes a configured root for
        // a change of screens: they stay this watch's.
        return true;
    }

  private:
    explicit StackingWatch(::Display* display)
        : QObject(qApp), display_(display), root_(DefaultRootWindow(display)) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, root_, &attributes);
        XSelectInput(display_, root_, attributes.your_event_mask | SubstructureNotifyMask);
        XFlush(display_);
        qApp->installNativeEventFilter(this);
    }

    static bool isOwn(unsigned long window) {
        if (own_x_windows::contains(window)) return true;
        const auto windows = QGuiApplication::allWindows();
        return std::any_of(windows.begin(), windows.end(),
                           [window](QWindow* w) { return w->handle() && w->winId() == window; });
    }

    // Once for a burst of events, after Qt has handled the rest of them.
    void restackSoon() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            if (coveredByAnother()) raiseWindowsByLevel();
        });
    }

    // Whether a shown window of another client lies above the lowest of the program's windows
    // with a level. Managed windows count by their window manager's frames.
    bool coveredByAnother() const {
        const auto stack = rootChildren();
        const std::unordered_set<unsigned long> atRoot(stack.begin(), stack.end());
        // Each window's child of the root, asked of the server once.
        std::unordered_map<unsigned long, unsigned long> rootChild;
        std::unordered_set<unsigned long> ours;
        for (auto* window : QGuiApplication::allWindows())
            if (window->handle())
                ours.insert(rootChild[window->winId()] = rootChildOf(window->winId(), atRoot));
        std::size_t lowest = stack.size();
        for (auto* widget : windowsWithALevel()) {
            if (!widget->windowHandle() || !widget->windowHandle()->handle()) continue;
            const auto at =
                std::find(stack.begin(), stack.end(), rootChild[widget->windowHandle()->winId()]);
            lowest = std::min(lowest, std::size_t(at - stack.begin()));
        }
        for (std::size_t i = lowest + 1; i < stack.size(); ++i) {
            if (ours.contains(stack[i]) || own_x_windows::contains(stack[i])) continue;
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, stack[i], &attributes) &&
                attributes.map_state == IsViewable)
                return true;
        }
        return false;
    }

    // Bottom to top.
    std::vector<unsigned long> rootChildren() const {
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) return {};
        std::vector<unsigned long> stack(children, children + count);
        if (children) XFree(children);
        return stack;
    }

    // The window itself, or the window manager's frame that holds it.
    unsigned long rootChildOf(unsigned long window,
                              const std::unordered_set<unsigned long>& atRoot) const {
        while (window && !atRoot.contains(window)) {
            Window rootReturn = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) return 0;
            if (children) XFree(children);
            if (parent == root_) break;
            window = parent;
        }
        return window;
    }

    ::Display* display_;
    unsigned long root_;
    bool pending_ = false;
};

}  // namespace

void setWindowLevel(QWidget* window, int level) {
    StackingWatch::install();
    window->setProperty(levelProperty, level);
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, level > 0);
    } else if (auto* handle = window->windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, level > 0);  // keeps the window mapped
    }
    if (window->isVisible()) raiseWindowsByLevel();
}

int windowLevel(const QWidget* window) {
    return window->property(levelProperty).toInt();
}

void raiseWindowsByLevel() {
    auto windows = windowsWithALevel();
    std::stable_sort(windows.begin(), windows.end(),
                     [](QWidget* a, QWidget* b) { return windowLevel(a) < windowLevel(b); });
    for (auto* window : windows) window->raise();
    // Qt leaves the requests in its buffer until something else flushes it.
    if (auto* display = qtXDisplay()) XFlush(display);
}

QList<QWidget*> windowsTitled(const QString& title) {
    QList<QWidget*> found;
    for (auto* window : QApplication::topLevelWidgets())
        if (window->isWindow() && window->windowTitle() == title) found << window;
    std::stable_sort(found.begin(), found.end(),
                     [](QWidget* a, QWidget* b) { return windowLevel(a) > windowLevel(b); });
    return found;
}

void closeWindowsTitled(const QString& title) {
    for (auto* window : windowsTitled(title)) window->close();
}

}  // namespace platform
