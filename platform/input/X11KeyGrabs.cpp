#include "platform/input/X11KeyGrabs.h"

#include <QGuiApplication>

#include <algorithm>
#include <utility>

#include "platform/input/KeyCodeTable.h"
#include "platform/x11/QtXDisplay.h"

#include <X11/Xlib.h>
#include <xcb/xproto.h>

namespace platform {
namespace {

unsigned modifierMask(ModifierFlags flags) {
    unsigned mask = 0;
    if (flags & (ControlFlag | CommandFlag)) mask |= ControlMask;
    if (flags & OptionFlag) mask |= Mod1Mask;
    return mask;
}

// The grab must hold whatever the lock keys are: Caps Lock (Lock) and Num Lock (Mod2).
constexpr unsigned lockCombinations[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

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
    if (!display_) return {};
    const auto stroke = usKeystroke(keyCode, 0);
    if (!stroke) return {};
    const KeyCode code = XKeysymToKeycode(display_, stroke->keysym);
    if (code == 0) return {};
    const unsigned mask = modifierMask(flags);
    const Window root = DefaultRootWindow(display_);
    for (unsigned locks : lockCombinations)
        XGrabKey(display_, code, mask | locks, root, True, GrabModeAsync, GrabModeAsync);
    XSync(display_, False);
    auto grab = std::make_shared<Grab>(Grab{code, mask, std::move(pressed)});
    grabs_.push_back(grab);
    return MonitorToken([this, alive = alive_, grab, root] {
        if (!*alive) return;
        std::erase(grabs_, grab);
        for (unsigned locks : lockCombinations)
            XUngrabKey(display_, grab->code, grab->mask | locks, root);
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
