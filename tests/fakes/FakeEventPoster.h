#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/EventPoster.h"

namespace fakes {

// Records every post in order of kind; the pointer follows warps and mouse events, as the
// desktop's does.
class FakeEventPoster final : public platform::EventPoster {
  public:
    enum class MouseKind { Down, Up, Dragged };
    struct MouseEvent {
        MouseKind kind;
        platform::MouseButton button;
        QPointF point;
        int clickState;  // 0 for drags
        bool operator==(const MouseEvent&) const = default;
    };
    struct KeyEvent {
        bool down;
        std::uint16_t keyCode;
        platform::ModifierFlags flags;
        bool operator==(const KeyEvent&) const = default;
    };

    bool available = true;
    std::optional<QPointF> pointer = QPointF(0, 0);
    std::vector<MouseEvent> mouseEvents;
    std::vector<KeyEvent> keyEvents;
    std::vector<platform::MediaKey> mediaKeys;
    std::u32string typedCharacters;
    std::vector<QPointF> warps;
    // Called after each mouse event is recorded, for a test to look at the desktop just then.
    std::function<void()> onMouseEvent;

    bool isAvailable() const override { return available; }
    bool mouseDown(platform::MouseButton button, QPointF point, int clickState) override;
    bool mouseUp(platform::MouseButton button, QPointF point, int clickState) override;
    bool mouseDragged(platform::MouseButton button, QPointF point) override;
    bool keyDown(std::uint16_t keyCode, platform::ModifierFlags flags) override;
    bool keyUp(std::uint16_t keyCode, platform::ModifierFlags flags) override;
    bool mediaKey(platform::MediaKey key) override;
    bool typeCharacter(char32_t character) override;
    bool warpPointer(QPointF point) override;
    std::optional<QPointF> pointerLocation() const override { return pointer; }
    // As a window manager that holds a posted click until it has focused the window clicked.
    bool held = false;
    bool buttonHeld() const override { return held; }
};

// For test failure messages.
std::ostream& operator<<(std::ostream& out, const FakeEventPoster::KeyEvent& event);

}  // namespace fakes
