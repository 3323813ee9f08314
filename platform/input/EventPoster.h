#pragma once

#include <QPointF>

#include <cstdint>
#include <optional>

namespace platform {

enum class MouseButton { Left, Right };

// Modifier flags of key events, with the bit values the program's key tables carry.
enum ModifierFlag : std::uint32_t {
    CapsLockFlag = 0x10000,
    ShiftFlag = 0x20000,
    ControlFlag = 0x40000,
    OptionFlag = 0x80000,
    CommandFlag = 0x100000,
    FnFlag = 0x800000,
};
using ModifierFlags = std::uint32_t;

// Media keys by the key-type numbers the program's tables use.
enum class MediaKey : int {
    SoundUp = 0,
    SoundDown = 1,
    BrightnessUp = 2,
    BrightnessDown = 3,
    Mute = 7,
    Play = 16,
    Next = 17,
    Previous = 18,
    IlluminationUp = 21,
    IlluminationDown = 22,
};

// Synthetic input that reaches other applications as if the user made it. Points are in points
// on the main display with the origin at the top left. Key codes are positions on a US keyboard
// (0 is "A", 36 Return, 49 Space, 122 F1 ...) and type what that keyboard types with the given
// flags, whatever keyboard layout is current. Each post reports whether it was made.
class EventPoster {
  public:
    virtual ~EventPoster() = default;

    // False when there is no desktop to post to; every post then does nothing.
    virtual bool isAvailable() const = 0;

    // clickState 2 marks the second press and release of a double click.
    virtual bool mouseDown(MouseButton button, QPointF point, int clickState = 1) = 0;
    virtual bool mouseUp(MouseButton button, QPointF point, int clickState = 1) = 0;
    // Moves the pointer with the button held, as a drag does.
    virtual bool mouseDragged(MouseButton button, QPointF point) = 0;

    // A key-up releases the key and whatever modifiers its key-down pressed.
    virtual bool keyDown(std::uint16_t keyCode, ModifierFlags flags = 0) = 0;
    virtual bool keyUp(std::uint16_t keyCode, ModifierFlags flags = 0) = 0;
    // One press and release of a media key, without modifiers.
    virtual bool mediaKey(MediaKey key) = 0;
    // One press and release that types `character` itself, without modifiers, whatever key
    // of the current keymap (if any) has it: the character arrives as it is, also in
    // applications that compose nothing.
    virtual bool typeCharacter(char32_t character) = 0;

    // Moves the pointer without a click.
    virtual bool warpPointer(QPointF point) = 0;
    virtual std::optional<QPointF> pointerLocation() const = 0;
    // Whether a pointer button is still down at the server. A window manager that takes a
    // press to focus the window clicked holds the pointer's input until it lets the press go
    // on, so a click posted onto such a window is down until it has reached the window.
    virtual bool buttonHeld() const = 0;
};

}  // namespace platform
