#pragma once

#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "platform/input/EventPoster.h"

namespace platform {

// The event types a monitor can watch, numbered as the program's event masks are written.
enum class EventType : int {
    LeftMouseDown = 1,
    LeftMouseUp = 2,
    RightMouseDown = 3,
    RightMouseUp = 4,
    KeyDown = 10,
    KeyUp = 11,
};

// One bit per event type: bit n stands for the type numbered n.
using EventMask = std::uint64_t;

constexpr EventMask maskOf(EventType type) {
    return EventMask{1} << static_cast<int>(type);
}

struct EventMasks {
    static constexpr EventMask leftMouseDown = maskOf(EventType::LeftMouseDown);
    static constexpr EventMask leftMouseUp = maskOf(EventType::LeftMouseUp);
    static constexpr EventMask rightMouseDown = maskOf(EventType::RightMouseDown);
    static constexpr EventMask rightMouseUp = maskOf(EventType::RightMouseUp);
    static constexpr EventMask keyDown = maskOf(EventType::KeyDown);
    static constexpr EventMask keyUp = maskOf(EventType::KeyUp);
};

// What a monitor hands its handler.
struct InputEvent {
    EventType type = EventType::LeftMouseDown;
    // The pointer, in screen points with the origin at the top left of the main display. For
    // global monitors' mouse events it is where the pointer is when the event is read, which is
    // the moment of the event unless the main thread was busy meanwhile; their key events carry
    // where the pointer was last seen.
    QPointF location;
    // The modifiers held at the moment of the event. The desktop has no Function modifier, so
    // FnFlag is never set.
    ModifierFlags modifierFlags = 0;
    // Mouse events: 1 for a single press, 2 for the second press of a double click, and so on.
    int clickCount = 0;
    // Key events: the text the key types with every modifier applied (Control turns letters
    // into control characters), and the text with Shift alone applied.
    QString characters;
    QString charactersIgnoringModifiers;
    // Key events: the program's key code of the key's position; absent for keys it has no code
    // for.
    std::optional<int> keyCode;
};

// Keeps one monitor installed: resetting or destroying the token removes it. A token may
// outlive the monitors' service; it then does nothing.
class MonitorToken {
  public:
    MonitorToken() = default;
    explicit MonitorToken(std::function<void()> remove) : remove_(std::move(remove)) {}
    MonitorToken(MonitorToken&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    MonitorToken& operator=(MonitorToken&& other) noexcept {
        if (this != &other) {
            reset();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    MonitorToken(const MonitorToken&) = delete;
    MonitorToken& operator=(const MonitorToken&) = delete;
    ~MonitorToken() { reset(); }

    bool isInstalled() const { return static_cast<bool>(remove_); }
    void reset() {
        if (auto remove = std::exchange(remove_, {})) remove();
    }

  private:
    std::function<void()> remove_;
};

// Watches the user's input. Handlers run on the main thread, once per event and monitor, in
// the order the monitors were added.
class EventMonitors {
  public:
    using Handler = std::function<void(const InputEvent&)>;
    virtual ~EventMonitors() = default;
    // False when global monitors cannot see the desktop's input (no display or no XInput2).
    virtual bool isAvailable() const = 0;

    // Events of `mask` that go to other applications' windows.
    [[nodiscard]] virtual MonitorToken addGlobalMonitor(EventMask mask, Handler handler) = 0;
    // Events of `mask` that go to this program's own windows; the handler runs before the
    // window gets the event, which is then delivered unchanged.
    [[nodiscard]] virtual MonitorToken addLocalMonitor(EventMask mask, Handler handler) = 0;
};

}  // namespace platform
