#include "platform/input/X11KeyGrabs.h"

#include "platform/input/KeyCodeTable.h"
#include "platform/x11/QtXDisplay.h"

#include <X11/Xlib.h>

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

X11KeyGrabs::X11KeyGrabs() : display_(qtXDisplay()) {}

X11KeyGrabs::~X11KeyGrabs() {
    *alive_ = false;
}

MonitorToken X11KeyGrabs::grabKey(std::uint16_t keyCode, ModifierFlags flags) {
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
    return MonitorToken([this, alive = alive_, code, mask, root] {
        if (!*alive) return;
        for (unsigned locks : lockCombinations) XUngrabKey(display_, code, mask | locks, root);
        XSync(display_, False);
    });
}

}  // namespace platform
