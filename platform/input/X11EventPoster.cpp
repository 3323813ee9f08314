#include "platform/input/X11EventPoster.h"

#include <QCoreApplication>
#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <chrono>

#include "platform/display/DevicePixels.h"
#include "platform/input/KeyCodeTable.h"
#include "platform/x11/XServerQueries.h"

namespace platform {

namespace {

unsigned buttonNumber(MouseButton button) {
    return button == MouseButton::Left ? 1 : 3;
}

// The modifier keys that the flags hold down for a key; caps lock is a lock and handled apart.
struct ModifierKey {
    ModifierFlags flags;
    KeySym keysym;
};
constexpr ModifierKey kModifierKeys[] = {
    {ShiftFlag, XK_Shift_L},
    {ControlFlag | CommandFlag, XK_Control_L},
    {OptionFlag, XK_Alt_L},
};

KeySym upperCase(KeySym keysym) {
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol;
    XConvertCase(keysym, &lower, &upper);
    return upper;
}

// Xlib upper-cases a few Latin-1 letters (ß, µ) to values that are no keysyms and type nothing;
// such a key goes out without the lock, as itself.
bool lockCasesCleanly(KeySym keysym) {
    return xkb_keysym_to_utf32(keysym) == 0 || xkb_keysym_to_utf32(upperCase(keysym)) != 0;
}

// Keymaps name many characters by legacy keysyms; the table names some by code point.
bool sameSymbol(KeySym a, KeySym b) {
    constexpr KeySym kUnicodeKeysyms = 0x1000000;
    if (a == b) return true;
    if (a < kUnicodeKeysyms && b < kUnicodeKeysyms) return false;
    const std::uint32_t character = xkb_keysym_to_utf32(a);
    return character != 0 && character == xkb_keysym_to_utf32(b);
}

bool hasExtensions(Display* display) {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    int opcode = 0;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    return XTestQueryExtension(display, &event, &error, &major, &minor) &&
           XkbQueryExtension(display, &opcode, &event, &error, &xkbMajor, &xkbMinor);
}

}  // namespace

X11EventPoster::X11EventPoster() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    if (!hasExtensions(display_)) {
        XCloseDisplay(display_);
        display_ = nullptr;
        return;
    }
    int opcode = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    XkbQueryExtension(display_, &opcode, &xkbEventType_, &error, &major, &minor);
    const unsigned changes = XkbMapNotifyMask | XkbNewKeyboardNotifyMask;
    XkbSelectEvents(display_, XkbUseCoreKbd, changes, changes);
    lateRelease_.setSingleShot(true);
    lateRelease_.setInterval(std::chrono::milliseconds(100));
    lateRelease_.callOnTimeout([this] { releaseLateModifiers(); });
}

X11EventPoster::~X11EventPoster() {
    if (!display_) return;
    releaseLateModifiers();
    refreshKeyboard();
    for (const auto& [keyCode, held] : held_) {
        fakeKey(held.code, false);
        for (KeyCode modifier : held.modifiers) fakeKey(modifier, false);
    }
    if (capsLockHeld_) setCapsLock(false);
    for (const auto& [code, binding] : bindings_) {
        ::KeySym none = NoSymbol;
        XChangeKeyboardMapping(display_, static_cast<int>(code), 1, &none, 1);
    }
    XSync(display_, False);
    if (keymap_) XkbFreeKeyboard(keymap_, 0, True);
    XCloseDisplay(display_);
}

bool X11EventPoster::mouseDown(MouseButton button, QPointF point, int) {
    return postButton(button, point, true);
}

bool X11EventPoster::mouseUp(MouseButton button, QPointF point, int) {
    return postButton(button, point, false);
}

bool X11EventPoster::mouseDragged(MouseButton, QPointF point) {
    if (!display_) return false;
    // The button is held since its mouse-down, so plain motion is the drag.
    moveTo(point);
    XSync(display_, False);
    return true;
}

bool X11EventPoster::postButton(MouseButton button, QPointF point, bool press) {
    if (!display_) return false;
    releaseLateModifiers();
    moveTo(point);
    XTestFakeButtonEvent(display_, buttonNumber(button), press, CurrentTime);
    XSync(display_, False);
    return true;
}

void X11EventPoster::moveTo(QPointF point) {
    const QPoint pixel = DevicePixels::ofMainScreen().toDevice(point);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), pixel.x(), pixel.y(), CurrentTime);
}

bool X11EventPoster::keyDown(std::uint16_t keyCode, ModifierFlags flags) {
    if (!display_) return false;
    releaseLateModifiers();
    if (const auto held = held_.find(keyCode); held != held_.end()) {
        fakeKey(held->second.code, true);  // a repeat: the modifiers are already down
        XSync(display_, False);
        return true;
    }
    const auto stroke = usKeystroke(keyCode, flags);
    if (!stroke) return false;
    const KeyboardState state = refreshKeyboard();
    if (stroke->keysym == XK_Caps_Lock) {
        // Caps lock held down is caps lock on, until its key-up.
        setCapsLock(true);
        capsLockHeld_ = true;
        XSync(display_, False);
        return true;
    }

    HeldKey held;
    unsigned mods = state.mods;
    ModifierFlags modifiers = stroke->optionAsAlt ? flags : flags & ~OptionFlag;
    if (stroke->commandAsAlt) modifiers = (modifiers & ~CommandFlag) | OptionFlag;
    for (const ModifierKey& modifier : kModifierKeys) {
        if (!(modifiers & modifier.flags)) continue;
        const KeyCode code = modifierKey(modifier.keysym, state.group);
        const unsigned mask = modifierMask(code);
        if (code == 0 || (state.mods & mask)) continue;
        held.modifiers.push_back(code);
        mods |= mask;
    }
    // A window key (Alt+Tab, Alt+F4): Alt alone, no character shortcut with Control.
    held.windowKey = (modifiers & OptionFlag) && !(modifiers & (ControlFlag | CommandFlag)) &&
                     !held.modifiers.empty();

    // Clients show a lower-case keysym in upper case while the lock is on.
    KeySym keysym = (mods & LockMask) ? upperCase(stroke->keysym) : stroke->keysym;
    // The keyboard's caps lock capitalises the one key it goes with: the capital goes out by
    // itself, shifted where the keymap has it so, and the real lock stays as it is. The lock
    // leaves shortcuts alone, and the option characters, which have their own capitals.
    const bool shortcut = flags & (ControlFlag | CommandFlag);
    const bool optionCharacter = (flags & OptionFlag) && !stroke->optionAsAlt;
    if ((flags & CapsLockFlag) && !shortcut && !optionCharacter && !(mods & LockMask) &&
        lockCasesCleanly(stroke->keysym)) {
        keysym = upperCase(stroke->keysym);
        const KeyCode shift = modifierKey(XK_Shift_L, state.group);
        const unsigned shifted = mods | modifierMask(shift);
        if (shifted != mods && !findKeycode(keysym, mods, state.group) &&
            findKeycode(keysym, shifted, state.group)) {
            held.modifiers.push_back(shift);
            mods = shifted;
        }
    }
    held.code = keycodeFor(keysym, mods, state.group);
    if (held.code == 0) return false;

    for (KeyCode modifier : held.modifiers) fakeKey(modifier, true);
    fakeKey(held.code, true);
    held_.emplace(keyCode, std::move(held));
    XSync(display_, False);
    return true;
}

bool X11EventPoster::keyUp(std::uint16_t keyCode, ModifierFlags flags) {
    if (!display_) return false;
    const auto stroke = usKeystroke(keyCode, flags);
    if (stroke && stroke->keysym == XK_Caps_Lock) {
        refreshKeyboard();
        setCapsLock(false);
        capsLockHeld_ = false;
        XSync(display_, False);
        return true;
    }
    const auto held = held_.find(keyCode);
    if (held == held_.end()) return false;
    fakeKey(held->second.code, false);
    // Only where the timer can run; else at once.
    const bool timers = QCoreApplication::instance() &&
                        QThread::currentThread() == QCoreApplication::instance()->thread();
    if (held->second.windowKey && timers) {
        lateModifiers_ = held->second.modifiers;
        lateRelease_.start();
    } else {
        for (auto modifier = held->second.modifiers.rbegin();
             modifier != held->second.modifiers.rend(); ++modifier) {
            fakeKey(*modifier, false);
        }
    }
    held_.erase(held);
    XSync(display_, False);
    return true;
}

void X11EventPoster::releaseLateModifiers() {
    lateRelease_.stop();
    if (lateModifiers_.empty()) return;
    for (auto modifier = lateModifiers_.rbegin(); modifier != lateModifiers_.rend(); ++modifier)
        fakeKey(*modifier, false);
    lateModifiers_.clear();
    XSync(display_, False);
}

bool X11EventPoster::mediaKey(MediaKey key) {
    if (!display_) return false;
    const auto keysym = mediaKeysym(key);
    return keysym && tapKeysym(*keysym);
}

bool X11EventPoster::typeCharacter(char32_t character) {
    if (!display_) return false;
    const KeySym keysym = xkb_utf32_to_keysym(character);
    return keysym != NoSymbol && tapKeysym(keysym);
}

bool X11EventPoster::tapKeysym(KeySym keysym) {
    releaseLateModifiers();
    const KeyboardState state = refreshKeyboard();
    const KeyCode code = keycodeFor(keysym, state.mods, state.group);
    if (code == 0) return false;
    fakeKey(code, true);
    fakeKey(code, false);
    XSync(display_, False);
    return true;
}

// Moved as a device moves it, not warped: a warp makes no raw motion, so the program's own
// monitors of pointer motion would not see it.
bool X11EventPoster::warpPointer(QPointF point) {
    if (!display_) return false;
    moveTo(point);
    XSync(display_, False);
    return true;
}

std::optional<QPointF> X11EventPoster::pointerLocation() const {
    if (!display_) return std::nullopt;
    const PointerQuery pointer = queryPointer(display_);
    if (!pointer.onScreen) return std::nullopt;  // the pointer is on another screen
    return DevicePixels::ofMainScreen().toPoints(QPointF(pointer.root));
}

bool X11EventPoster::buttonHeld() const {
    return display_ && queryPointer(display_).buttonHeld;
}

X11EventPoster::KeyboardState X11EventPoster::refreshKeyboard() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MappingNotify || event.type == xkbEventType_) keymapStale_ = true;
    }
    if (keymapStale_ || !keymap_) {
        if (keymap_) XkbFreeKeyboard(keymap_, 0, True);
        keymap_ = XkbGetMap(display_, XkbAllClientInfoMask, XkbUseCoreKbd);
        keymapStale_ = false;
        // A layout loaded since may have taken or wiped a code we bound.
        std::erase_if(bindings_, [this](const auto& entry) {
            return producedKeysym(entry.first, 0, 0) != entry.second.keysym;
        });
    }
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    return {state.mods, state.group};
}

X11EventPoster::KeySym X11EventPoster::producedKeysym(KeyCode code, unsigned mods,
                                                      int group) const {
    if (!keymap_) return NoSymbol;
    unsigned consumed = 0;
    ::KeySym keysym = NoSymbol;
    if (!XkbTranslateKeyCode(keymap_, static_cast<::KeyCode>(code), XkbBuildCoreState(mods, group),
                             &consumed, &keysym)) {
        return NoSymbol;
    }
    if (mods & ~consumed & LockMask) keysym = upperCase(keysym);
    return static_cast<KeySym>(keysym);
}

X11EventPoster::KeyCode X11EventPoster::findKeycode(KeySym keysym, unsigned mods, int group) const {
    if (!keymap_) return 0;
    for (KeyCode code = keymap_->min_key_code; code <= keymap_->max_key_code; ++code) {
        if (sameSymbol(producedKeysym(code, mods, group), keysym)) return code;
    }
    return 0;
}

X11EventPoster::KeyCode X11EventPoster::keycodeFor(KeySym keysym, unsigned mods, int group) {
    if (!keymap_) return 0;
    const KeyCode code = findKeycode(keysym, mods, group);
    if (code == 0) return bindSpare(keysym);
    if (const auto bound = bindings_.find(code); bound != bindings_.end()) {
        bound->second.lastUse = ++useCount_;
    }
    return code;
}

X11EventPoster::KeyCode X11EventPoster::bindSpare(KeySym keysym) {
    KeyCode spare = 0;
    for (KeyCode code = keymap_->max_key_code; code >= keymap_->min_key_code && spare == 0;
         --code) {
        if (isEmpty(code)) spare = code;
    }
    if (spare == 0) {
        // Every spare code holds an earlier keysym: take the one used longest ago, unless held.
        std::uint64_t oldest = UINT64_MAX;
        for (const auto& [code, binding] : bindings_) {
            const bool held = std::any_of(held_.begin(), held_.end(),
                                          [code](const auto& h) { return h.second.code == code; });
            if (!held && binding.lastUse < oldest) {
                oldest = binding.lastUse;
                spare = code;
            }
        }
    }
    if (spare == 0) return 0;
    // Two equal levels: a single letter would be widened to its lower and upper case.
    ::KeySym levels[2] = {keysym, keysym};
    XChangeKeyboardMapping(display_, static_cast<int>(spare), 2, levels, 1);
    bindings_[spare] = {keysym, ++useCount_};
    keymapStale_ = true;
    return spare;
}

bool X11EventPoster::isEmpty(KeyCode code) const {
    if (keymap_->map->modmap[code] != 0) return false;
    const ::KeySym* syms = XkbKeySymsPtr(keymap_, code);
    return std::all_of(syms, syms + XkbKeyNumSyms(keymap_, code),
                       [](::KeySym s) { return s == NoSymbol; });
}

X11EventPoster::KeyCode X11EventPoster::modifierKey(KeySym keysym, int group) const {
    if (!keymap_) return 0;
    for (KeyCode code = keymap_->min_key_code; code <= keymap_->max_key_code; ++code) {
        if (producedKeysym(code, 0, group) == keysym && modifierMask(code) != 0) return code;
    }
    return 0;
}

unsigned X11EventPoster::modifierMask(KeyCode code) const {
    return code == 0 || !keymap_ ? 0 : keymap_->map->modmap[code];
}

void X11EventPoster::setCapsLock(bool on) {
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    if (static_cast<bool>(state.locked_mods & LockMask) == on) return;
    const KeyCode code = modifierKey(XK_Caps_Lock, state.group);
    if (code == 0) return;
    fakeKey(code, true);
    fakeKey(code, false);
}

void X11EventPoster::fakeKey(KeyCode code, bool press) {
    XTestFakeKeyEvent(display_, code, press, CurrentTime);
}

}  // namespace platform
