#include "platform/input/X11KeyGrabs.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/input/KeyCodeTable.h"
#include "platform/x11/QtXDisplay.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace platform {
namespace {

unsigned modifierMask(ModifierFlags flags) {
    unsigned mask = 0;
    if (flags & (ControlFlag | CommandFlag)) mask |= ControlMask;
    if (flags & OptionFlag) mask |= Mod1Mask;
    return mask;
}

// X grabs a key with exactly the modifiers named, so a combination that holds whatever else is
// down (Shift, Alt, Super, the lock keys Caps Lock and Num Lock) takes one grab for each set of
// the others.
std::vector<unsigned> combinationsWith(unsigned mask) {
    constexpr unsigned everyModifier =
        ShiftMask | LockMask | ControlMask | Mod1Mask | Mod2Mask | Mod3Mask | Mod4Mask | Mod5Mask;
    const unsigned others = everyModifier & ~mask;
    std::vector<unsigned> combinations;
    for (unsigned extra = others;; extra = (extra - 1) & others) {
        combinations.push_back(mask | extra);
        if (extra == 0) break;
    }
    return combinations;
}

void ungrab(xcb_connection_t* connection, xcb_window_t root, xcb_keycode_t code,
            const std::vector<unsigned>& combinations) {
    for (const unsigned modifiers : combinations)
        xcb_ungrab_key(connection, code, root, std::uint16_t(modifiers));
}

}  // namespace

X11KeyGrabs::X11KeyGrabs() : display_(qtXDisplay()) {
    if (display_) qGuiApp->installNativeEventFilter(this);
}

X11KeyGrabs::~X11KeyGrabs() {
    *alive_ = false;
    if (display_ && qGuiApp) qGuiApp->removeNativeEventFilter(this);
}

MonitorToken X11KeyGrabs::grabKey(std::uint16_t keyCode, ModifierFlags flags,
                                  std::function<void()> pressed) {
    auto* connection = qtXConnection();
    if (!display_ || !connection) return {};
    const auto stroke = usKeystroke(keyCode, 0);
    if (!stroke) return {};
    const KeyCode code = XKeysymToKeycode(display_, stroke->keysym);
    if (code == 0) return {};
    const unsigned mask = modifierMask(flags);
    const auto combinations = combinationsWith(mask);
    const xcb_window_t root = DefaultRootWindow(display_);
    std::vector<xcb_void_cookie_t> requests;
    for (const unsigned modifiers : combinations)
        requests.push_back(xcb_grab_key_checked(connection, 1, root, std::uint16_t(modifiers), code,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    for (const auto request : requests) {
        if (auto* error = xcb_request_check(connection, request)) {
            refused = true;
            std::free(error);
        }
    }
    // Another client holds one of the combinations: half a grab would let some presses reach
    // the applications unseen by the program, so it takes none and leaves the key to the
    // monitors.
    if (refused) {
        ungrab(connection, root, code, combinations);
        XSync(display_, False);
        return {};
    }
    auto grab = std::make_shared<Grab>(Grab{code, mask, std::move(pressed)});
    grabs_.push_back(grab);
    return MonitorToken([this, alive = alive_, grab, connection, root, combinations] {
        if (!*alive) return;
        std::erase(grabs_, grab);
        ungrab(connection, root, xcb_keycode_t(grab->code), combinations);
        // The key goes back to the applications before anything posted next.
        XSync(display_, False);
    });
}

bool X11KeyGrabs::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // Handlers may end grabs.
    const auto snapshot = grabs_;
    for (const auto& grab : snapshot) {
        if (key->detail != grab->code) continue;
        if (type == XCB_KEY_RELEASE) {
            grab->down = false;
        } else if ((key->state & grab->mask) == grab->mask && !std::exchange(grab->down, true) &&
                   grab->pressed) {
            grab->pressed();
        }
    }
    return false;
}

}  // namespace platform
