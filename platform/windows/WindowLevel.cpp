#include "platform/windows/WindowLevel.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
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
constexpr const char* shownProperty = "corvaneWindowShown";

// Numbers each showing of a window with a level: within a level the one shown last is on top.
class ShowOrder final : public QObject {
  public:
    static void follow(QWidget* window) {
        static auto* order = new ShowOrder;
        window->installEventFilter(order);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) watched->setProperty(shownProperty, ++showings_);
        return false;
    }

  private:
    qulonglong showings_ = 0;
};

// Bottom to top.
std::vector<unsigned long> rootChildren(::Display* display) {
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count))
        return {};
    std::vector<unsigned long> stack(children, children + count);
    if (children) XFree(children);
    return stack;
}

// The window itself, or the window manager's frame that holds it.
unsigned long rootChildOf(::Display* display, unsigned long window,
                          const std::unordered_set<unsigned long>& atRoot) {
    const Window root = DefaultRootWindow(display);
    while (window && !atRoot.contains(window)) {
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root) break;
        window = parent;
    }
    return window;
}

// Whether the window has its X window yet.
bool isCreated(const QWidget* window) {
    return window->windowHandle() && window->windowHandle()->handle();
}

bool bypassesWindowManager(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint) ||
           window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip;
}

// A window manager keeps the windows it frames under every override-redirect window, the
// program's overlays among them. Each of those goes directly under the window above it in
// level order, under the program's own X windows that lie under that one too (a click
// catcher's, a solid window's).
void stackOverlaysUnderHigherWindows(::Display* display, const std::vector<QWidget*>& bottomToTop) {
    const auto stack = rootChildren(display);
    const std::unordered_set<unsigned long> atRoot(stack.begin(), stack.end());
    unsigned long above = 0;
    for (auto it = bottomToTop.rbegin(); it != bottomToTop.rend(); ++it) {
        const unsigned long window = (*it)->winId();
        if (above && bypassesWindowManager(*it)) {
            XWindowChanges changes{};
            changes.sibling = above;
            changes.stack_mode = Below;
            XConfigureWindow(display, window, CWSibling | CWStackMode, &changes);
            above = window;
            continue;
        }
        auto at = std::find(stack.begin(), stack.end(), rootChildOf(display, window, atRoot));
        if (at == stack.end()) continue;
        while (at != stack.begin() && own_x_windows::contains(*(at - 1))) --at;
        above = *at;
    }
}

std::vector<QWidget*> windowsWithALevel() {
    auto windows = QApplication::topLevelWidgets();
    windows.removeIf(
        [](QWidget* w) { return !w->isVisible() || !w->property(levelProperty).isValid(); });
    return {windows.begin(), windows.end()};
}

std::vector<QWidget*> popupsWithoutALevel() {
    auto windows = QApplication::topLevelWidgets();
    windows.removeIf([](QWidget* w) {
        return !w->isVisible() || w->property(levelProperty).isValid() ||
               !bypassesWindowManager(w) || !isCreated(w);
    });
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
        if (!hasALevel(window)) restackSoon();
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

    // The program's windows without a level, such as the settings, lie under those with one
    // as another application's do: without a window manager nothing else keeps them there.
    static bool hasALevel(unsigned long window) {
        if (own_x_windows::contains(window)) return true;
        const auto windows = windowsWithALevel();
        return std::any_of(windows.begin(), windows.end(), [window](QWidget* w) {
            return isCreated(w) && w->windowHandle()->winId() == window;
        });
    }

    // Once for a burst of events, after Qt has handled the rest of them.
    void restackSoon() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            if (!coveredByAnother()) return;
            raiseWindowsByLevel();
            raisePopupsWithoutALevel();
        });
    }

    // The program's own popups, menus and lists go back over the windows just raised, in the
    // order they lay: each goes with the window it came from.
    void raisePopupsWithoutALevel() const {
        const auto stack = rootChildren(display_);
        std::vector<std::pair<std::size_t, QWidget*>> popups;
        for (auto* popup : popupsWithoutALevel())
            if (const auto at = std::find(stack.begin(), stack.end(), popup->winId());
                at != stack.end())
                popups.emplace_back(at - stack.begin(), popup);
        std::sort(popups.begin(), popups.end());
        for (const auto& [place, popup] : popups) popup->raise();
        XFlush(display_);
    }

    // Whether a shown window with no level, of another client or the program's own, lies above
    // the lowest of the program's windows with a level. Managed windows count by their window
    // manager's frames. The program's own popups are left where they lie.
    bool coveredByAnother() const {
        const auto stack = rootChildren(display_);
        const std::unordered_set<unsigned long> atRoot(stack.begin(), stack.end());
        // The program's windows that cover nothing: those with a level and its popups.
        std::unordered_set<unsigned long> passed;
        for (auto* popup : popupsWithoutALevel()) passed.insert(popup->winId());
        std::size_t lowest = stack.size();
        for (auto* widget : windowsWithALevel()) {
            if (!isCreated(widget)) continue;
            const auto child = rootChildOf(display_, widget->windowHandle()->winId(), atRoot);
            passed.insert(child);
            const auto at = std::find(stack.begin(), stack.end(), child);
            lowest = std::min(lowest, std::size_t(at - stack.begin()));
        }
        for (std::size_t i = lowest + 1; i < stack.size(); ++i) {
            if (passed.contains(stack[i]) || own_x_windows::contains(stack[i])) continue;
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, stack[i], &attributes) &&
                attributes.map_state == IsViewable)
                return true;
        }
        return false;
    }

    ::Display* display_;
    unsigned long root_;
    bool pending_ = false;
};

}  // namespace

void setWindowLevel(QWidget* window, int level) {
    StackingWatch::install();
    window->setProperty(levelProperty, level);
    ShowOrder::follow(window);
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
    const auto rank = [](const QWidget* window) {
        return std::pair(windowLevel(window), window->property(shownProperty).toULongLong());
    };
    std::sort(windows.begin(), windows.end(),
              [&](QWidget* a, QWidget* b) { return rank(a) < rank(b); });
    for (auto* window : windows) window->raise();
    auto* display = qtXDisplay();
    if (!display) return;
    stackOverlaysUnderHigherWindows(display, windows);
    // Qt leaves the requests in its buffer until something else flushes it.
    XFlush(display);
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
