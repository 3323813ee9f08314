#pragma once

#include <QTimer>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/input/EventPoster.h"

// Xlib's types, declared here so that includers need not see Xlib's macros.
struct _XDisplay;
struct _XkbDesc;

namespace platform {

// Posts through XTest on its own connection to $DISPLAY. Keys go out by keysym: a key of the
// current keymap that types the keysym with the modifiers being posted is used as it is; any
// other keysym is bound to a spare key code. A binding stays until that code is needed for
// another keysym or the poster goes, because clients look a key up when they read its event,
// which may be after an immediate restore. Control and command both post Control, option posts
// Alt only where the key table says so, and the caps lock flag sends the key's capital without
// touching the real lock. The caps lock key's down and up turn the lock on and off. Whatever is
// held when the poster goes, keys, modifiers and the lock, is released. Every post waits until the
// server has handled it, so other clients see it in order.
class X11EventPoster final : public EventPoster {
  public:
    X11EventPoster();
    ~X11EventPoster() override;
    X11EventPoster(const X11EventPoster&) = delete;
    X11EventPoster& operator=(const X11EventPoster&) = delete;

    bool isAvailable() const override { return display_ != nullptr; }
    bool mouseDown(MouseButton button, QPointF point, int clickState) override;
    bool mouseUp(MouseButton button, QPointF point, int clickState) override;
    bool mouseDragged(MouseButton button, QPointF point) override;
    bool keyDown(std::uint16_t keyCode, ModifierFlags flags) override;
    bool keyUp(std::uint16_t keyCode, ModifierFlags flags) override;
    bool mediaKey(MediaKey key) override;
    bool typeCharacter(char32_t character) override;
    bool warpPointer(QPointF point) override;
    std::optional<QPointF> pointerLocation() const override;
    bool buttonHeld() const override;

  private:
    using KeyCode = unsigned;
    using KeySym = std::uint32_t;

    struct HeldKey {
        KeyCode code = 0;
        std::vector<KeyCode> modifiers;  // pressed for this key, released with it
        bool windowKey = false;          // with Alt, whose release comes late
    };
    struct Binding {
        KeySym keysym = 0;
        std::uint64_t lastUse = 0;
    };
    struct KeyboardState {
        unsigned mods = 0;
        int group = 0;
    };

    bool postButton(MouseButton button, QPointF point, bool press);
    bool tapKeysym(KeySym keysym);
    void moveTo(QPointF point);
    KeyboardState refreshKeyboard();
    KeySym producedKeysym(KeyCode code, unsigned mods, int group) const;
    // A code of the keymap that types `keysym` with `mods`; 0 when none does.
    KeyCode findKeycode(KeySym keysym, unsigned mods, int group) const;
    // As findKeycode, binding a spare code when no key types it.
    KeyCode keycodeFor(KeySym keysym, unsigned mods, int group);
    KeyCode bindSpare(KeySym keysym);
    bool isEmpty(KeyCode code) const;
    KeyCode modifierKey(KeySym keysym, int group) const;
    unsigned modifierMask(KeyCode code) const;
    void setCapsLock(bool on);
    void fakeKey(KeyCode code, bool press);
    void releaseLateModifiers();

    _XDisplay* display_ = nullptr;
    _XkbDesc* keymap_ = nullptr;
    int xkbEventType_ = 0;
    bool keymapStale_ = true;
    bool capsLockHeld_ = false;  // by the caps lock key's down, until its up
    std::map<std::uint16_t, HeldKey> held_;
    std::map<KeyCode, Binding> bindings_;
    std::uint64_t useCount_ = 0;
    // The modifiers of a key posted with Alt stay down a moment past its release, as a typist's
    // do: a window manager takes the keyboard only once it has read the key (Alt+Tab) and
    // finishes its switch when it sees Alt go up. Released by the timer or before the next post.
    std::vector<KeyCode> lateModifiers_;
    QTimer lateRelease_;
};

}  // namespace platform
