#include "platform/accessibility/AtspiAccessibility.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/accessibility/AccessibilityBus.h"
#include "platform/accessibility/AtspiElement.h"
#include "platform/accessibility/AtspiInterfaces.h"
#include "platform/display/DevicePixels.h"

namespace platform {
namespace {

// An application that does not answer within this is skipped, so a hung one cannot freeze the
// program; no grace period for applications that have just started.
constexpr int callTimeoutMs = 500;
constexpr int noStartupGrace = -1;
// Bounds on the walks, against applications that report endless or cyclic trees.
constexpr int maximumApplications = 256;
constexpr int maximumWindows = 64;
constexpr int maximumDepth = 64;

constexpr const char* focusEventNames[] = {"object:state-changed:focused", "focus:"};

// At its start libatspi subscribes its connection to these signals of every application, to keep
// its copies of their trees current. The program reads every property from the application each
// time, so they only fill libatspi's table of objects: it makes one for each source it hears and
// keeps it while the application is on the bus, and Qt, announcing every change of the program's
// own widgets, gives each new widget a new path and announces no removal. The focus events
// registered for below keep subscriptions of their own.
constexpr const char* treeUpdateRules[] = {
    "type='signal',interface='org.a11y.atspi.Cache',member='AddAccessible'",
    "type='signal',interface='org.a11y.atspi.Cache',member='RemoveAccessible'",
    "type='signal',interface='org.a11y.atspi.Event.Object',member='ChildrenChanged'",
    "type='signal',interface='org.a11y.atspi.Event.Object',member='PropertyChange'",
    "type='signal',interface='org.a11y.atspi.Event.Object',member='StateChanged'",
};

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Ref = std::unique_ptr<AtspiAccessible, Unref>;

std::vector<Ref> childrenOf(AtspiAccessible* parent, int limit) {
    std::vector<Ref> children;
    GError* error = nullptr;
    const int count = std::min(atspi_accessible_get_child_count(parent, &error), limit);
    if (error) {
        g_error_free(error);
        return children;
    }
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(parent, i, &error);
        if (error) g_clear_error(&error);
        if (child) children.emplace_back(child);
    }
    return children;
}

bool hasState(AtspiAccessible* object, AtspiStateType state) {
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    const bool has = states && atspi_state_set_contains(states, state);
    if (states) g_object_unref(states);
    return has;
}

bool contains(AtspiAccessible* object, int x, int y) {
    if (!implements(object, atspi_accessible_get_component_iface)) return false;
    GError* error = nullptr;
    const bool inside =
        atspi_component_contains(ATSPI_COMPONENT(object), x, y, ATSPI_COORD_TYPE_SCREEN, &error);
    if (error) g_error_free(error);
    return inside && !error;
}

std::optional<pid_t> processOf(AtspiAccessible* application) {
    GError* error = nullptr;
    const guint pid = atspi_accessible_get_process_id(application, &error);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
}

// The program's own windows are on the bus too; they never count as another application, and
// asking them would wait on this very thread until the call times out. The process is the bus
// daemon's answer for the element's connection: nothing is asked of the element itself.
bool isOwnApplication(AtspiAccessible* element) {
    return processOf(element) == getpid();
}

void unsubscribeFromTreeUpdates() {
    for (const char* rule : treeUpdateRules)
        dbus_bus_remove_match(atspi_get_a11y_bus(), rule, nullptr);
}

// Drops the reference that libatspi's table of objects holds on an element; the element goes
// once its last holder lets it go, and its path then finds a new one.
void forget(AtspiAccessible* element) {
    const auto* object = ATSPI_OBJECT(element);
    if (object->app && object->app->hash) g_hash_table_remove(object->app->hash, object->path);
}

// The shown top-level windows of every application (of one process, when given) that contain
// the point, the active window first.
std::vector<Ref> windowsAt(int x, int y, std::optional<pid_t> process) {
    std::vector<Ref> windows;
    Ref desktop(atspi_get_desktop(0));
    if (!desktop) return windows;
    for (auto& application : childrenOf(desktop.get(), maximumApplications)) {
        const auto owner = processOf(application.get());
        if (owner == getpid() || (process && owner != process)) continue;
        for (auto& window : childrenOf(application.get(), maximumWindows)) {
            if (hasState(window.get(), ATSPI_STATE_SHOWING) && contains(window.get(), x, y))
                windows.push_back(std::move(window));
        }
    }
    std::stable_partition(windows.begin(), windows.end(), [](const Ref& window) {
        return hasState(window.get(), ATSPI_STATE_ACTIVE);
    });
    return windows;
}

// Steps down from a window to the deepest element at the point.
Ref deepestAt(Ref current, int x, int y) {
    for (int depth = 0;
         depth < maximumDepth && implements(current.get(), atspi_accessible_get_component_iface);
         ++depth) {
        GError* error = nullptr;
        Ref child(atspi_component_get_accessible_at_point(ATSPI_COMPONENT(current.get()), x, y,
                                                          ATSPI_COORD_TYPE_SCREEN, &error));
        if (error) g_error_free(error);
        if (error || !child || child.get() == current.get()) break;
        current = std::move(child);
    }
    return current;
}

// The focused element inside an active window, for a focus that was set before the program
// listened for focus events.
Ref focusedIn(AtspiAccessible* window) {
    if (!implements(window, atspi_accessible_get_collection_iface)) return nullptr;
    GArray* states = g_array_new(FALSE, FALSE, sizeof(gint));
    const gint focused = ATSPI_STATE_FOCUSED;
    g_array_append_val(states, focused);
    AtspiStateSet* set = atspi_state_set_new(states);
    g_array_free(states, TRUE);
    AtspiMatchRule* rule = atspi_match_rule_new(
        set, ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_NONE, nullptr,
        ATSPI_Collection_MATCH_NONE, nullptr, ATSPI_Collection_MATCH_NONE, FALSE);
    g_object_unref(set);
    GError* error = nullptr;
    GArray* matches = atspi_collection_get_matches(
        ATSPI_COLLECTION(window), rule, ATSPI_Collection_SORT_ORDER_CANONICAL, 1, TRUE, &error);
    g_object_unref(rule);
    if (error) g_error_free(error);
    Ref found;
    for (guint i = 0; matches && i < matches->len; ++i) {
        auto* match = g_array_index(matches, AtspiAccessible*, i);
        if (!found && !error) {
            found.reset(match);
        } else {
            g_object_unref(match);
        }
    }
    if (matches) g_array_free(matches, TRUE);
    return found;
}

Ref searchFocused() {
    Ref desktop(atspi_get_desktop(0));
    if (!desktop) return nullptr;
    for (auto& application : childrenOf(desktop.get(), maximumApplications)) {
        if (isOwnApplication(application.get())) continue;
        for (auto& window : childrenOf(application.get(), maximumWindows)) {
            if (!hasState(window.get(), ATSPI_STATE_ACTIVE)) continue;
            if (auto found = focusedIn(window.get())) return found;
        }
    }
    return nullptr;
}

}  // namespace

AtspiAccessibility::AtspiAccessibility() {
    connect();
}

AtspiAccessibility::~AtspiAccessibility() {
    if (!listener_) return;
    for (const char* name : focusEventNames)
        atspi_event_listener_deregister(listener_, name, nullptr);
    g_object_unref(listener_);
}

bool AtspiAccessibility::connect() {
    if (connected_) return true;
    // libatspi falls back to the session bus when there is no accessibility bus and then
    // answers nothing, so it starts only once the bus is known to be there. Given the address,
    // it opens no shared session-bus connection of its own, whose loss would end the process.
    const auto address = accessibility_bus::reachableAddress();
    if (!address) return false;
    // Only for libatspi's start: Qt's own accessibility bridge, made later in this process,
    // takes a bus given this way as already enabled and then never registers the program's
    // windows, so a screen reader would not find them.
    qputenv("AT_SPI_BUS_ADDRESS", address->toUtf8());
    const int started = atspi_init();
    qunsetenv("AT_SPI_BUS_ADDRESS");
    if (started > 1) return false;
    atspi_set_timeout(callTimeoutMs, noStartupGrace);
    unsubscribeFromTreeUpdates();
    listener_ = atspi_event_listener_new(&AtspiAccessibility::onFocusEvent, this, nullptr);
    for (const char* name : focusEventNames)
        atspi_event_listener_register(listener_, name, nullptr);
    connected_ = true;
    return true;
}

bool AtspiAccessibility::isProcessTrusted(bool prompt) {
    if (!accessibility_bus::reachableAddress()) return false;
    bool enabled = accessibility_bus::isEnabled();
    if (!enabled && prompt) enabled = accessibility_bus::enable() && accessibility_bus::isEnabled();
    return enabled && connect();
}

Element AtspiAccessibility::systemWideElement() {
    if (!connect()) return nullptr;
    return AtspiElement::adopt(atspi_get_desktop(0));
}

Element AtspiAccessibility::elementAtPosition(QPointF point) {
    if (!connect()) return nullptr;
    // Screen coordinates on the bus and at the X server are device pixels.
    const QPoint pixel = DevicePixels::ofMainScreen().toDevice(point);
    const int x = pixel.x();
    const int y = pixel.y();
    std::optional<pid_t> owner;
    if (windowOwner_.isAvailable()) {
        const auto window = windowOwner_.windowAt(x, y);
        if (!window.found || window.process == getpid()) return nullptr;
        owner = window.process;
    }
    auto windows = windowsAt(x, y, owner);
    // A sandboxed client names its process by an id of its own namespace.
    if (windows.empty() && owner) windows = windowsAt(x, y, std::nullopt);
    if (windows.empty()) return nullptr;
    return AtspiElement::adopt(deepestAt(std::move(windows.front()), x, y).release());
}

Element AtspiAccessibility::focusedElement() {
    if (!connect()) return nullptr;
    if (lastFocused_ && lastFocused_->isFocused() == true) return lastFocused_;
    lastFocused_ = AtspiElement::adopt(searchFocused().release());
    return lastFocused_;
}

void AtspiAccessibility::onFocusEvent(AtspiEvent* event, void* self) {
    static_cast<AtspiAccessibility*>(self)->focusEvent(*event);
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

void AtspiAccessibility::focusEvent(const AtspiEvent& event) {
    if (!event.source) return;
    // The program's own windows take no focus that matters to it; nothing of them is kept, as
    // Qt announces no widget's removal.
    if (isOwnApplication(event.source)) return forget(event.source);
    const bool gained = g_str_has_prefix(event.type, "focus:") || event.detail1 != 0;
    auto source = AtspiElement::retain(event.source);
    if (gained) {
        lastFocused_ = std::move(source);
    } else if (lastFocused_ && lastFocused_->isSameElement(*source)) {
        lastFocused_.reset();
    }
}

}  // namespace platform
