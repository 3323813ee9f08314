#include "platform/windows/X11DesktopWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "platform/x11/QtXDisplay.h"
#include "platform/x11/XErrorTrap.h"

namespace platform {

namespace {

Atom atom(::Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// A property's items of `type` (32-bit ones as longs, as Xlib hands them); none when the window
// or the property is gone.
template <typename Item>
std::vector<Item> property(::Display* display, ::Window window, Atom name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Item> items;
    if (XGetWindowProperty(display, window, name, 0, 1 << 16, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data && actual == type) {
        const auto* begin = reinterpret_cast<const Item*>(data);
        items.assign(begin, begin + count);
    }
    if (data) XFree(data);
    return items;
}

std::optional<::Window> supportingWindow(::Display* display, ::Window window) {
    const auto check = property<unsigned long>(
        display, window, atom(display, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    if (check.empty()) return std::nullopt;
    return check.front();
}

bool hasAny(const std::vector<unsigned long>& atoms, std::initializer_list<Atom> wanted) {
    return std::any_of(wanted.begin(), wanted.end(), [&atoms](Atom a) {
        return std::find(atoms.begin(), atoms.end(), a) != atoms.end();
    });
}

QString title(::Display* display, ::Window window) {
    const auto utf8 = property<char>(display, window, atom(display, "_NET_WM_NAME"),
                                     atom(display, "UTF8_STRING"));
    if (!utf8.empty()) return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const auto latin1 = property<char>(display, window, XA_WM_NAME, XA_STRING);
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

// A window a task bar lists: a normal window or a dialog, not one that asks to be left out,
// and none of the program's own.
bool listed(::Display* display, ::Window window) {
    const auto pid =
        property<unsigned long>(display, window, atom(display, "_NET_WM_PID"), XA_CARDINAL);
    if (!pid.empty() && pid.front() == static_cast<unsigned long>(getpid())) return false;
    const auto types =
        property<unsigned long>(display, window, atom(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM);
    if (!types.empty() && !hasAny(types, {atom(display, "_NET_WM_WINDOW_TYPE_NORMAL"),
                                          atom(display, "_NET_WM_WINDOW_TYPE_DIALOG")}))
        return false;
    const auto states =
        property<unsigned long>(display, window, atom(display, "_NET_WM_STATE"), XA_ATOM);
    return !hasAny(states, {atom(display, "_NET_WM_STATE_SKIP_TASKBAR")});
}

}  // namespace

bool X11DesktopWindows::canSwitchWindows() const {
    ::Display* display = qtXDisplay();
    if (!display) return false;
    const XErrorTrap trap(display);
    const ::Window root = DefaultRootWindow(display);
    // A running manager names a window of its own that names itself again.
    const auto manager = supportingWindow(display, root);
    if (!manager || supportingWindow(display, *manager) != manager) return false;
    const auto supported =
        property<unsigned long>(display, root, atom(display, "_NET_SUPPORTED"), XA_ATOM);
    for (const char* hint : {"_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW"})
        if (!hasAny(supported, {atom(display, hint)})) return false;
    return true;
}

std::vector<DesktopWindows::Window> X11DesktopWindows::openWindows() const {
    std::vector<Window> windows;
    ::Display* display = qtXDisplay();
    if (!display) return windows;
    const XErrorTrap trap(display);
    const auto clients = property<unsigned long>(display, DefaultRootWindow(display),
                                                 atom(display, "_NET_CLIENT_LIST"), XA_WINDOW);
    for (const unsigned long client : clients)
        if (listed(display, client)) windows.push_back({client, title(display, client)});
    return windows;
}

bool X11DesktopWindows::activate(std::uint64_t id) {
    ::Display* display = qtXDisplay();
    if (!display) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = atom(display, "_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // asked for by a pager, as the user's own choice
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, DefaultRootWindow(display), False,
                                 SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    return sent;
}

}  // namespace platform
