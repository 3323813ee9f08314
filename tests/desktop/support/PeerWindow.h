#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Xlib's types, declared here so that tests need not include Xlib (whose macros clash with
// gtest's names).
struct _XDisplay;
union _XEvent;

namespace desktop {

// X protocol values (keysyms, timestamps, window ids) are unsigned long in Xlib.
using XValue = unsigned long;

struct ButtonRecord {
    bool press = false;
    unsigned button = 0;
    int rootX = 0;
    int rootY = 0;
    unsigned state = 0;  // modifier and button masks before the event
    XValue time = 0;
};

struct KeyRecord {
    bool press = false;
    XValue keysym = 0;  // as the peer's own lookup resolves it, state applied
    std::string text;   // UTF-8 of that keysym; empty for keys that type nothing
    unsigned state = 0;
};

struct MotionRecord {
    int rootX = 0;
    int rootY = 0;
    unsigned state = 0;
};

struct RootPoint {
    int x = 0;
    int y = 0;
    bool operator==(const RootPoint&) const = default;
};

// Another X client on the current DISPLAY: its own connection and a window at a root rectangle,
// recording the pointer and key input it receives. Nothing runs in the background: events are
// read when the test calls pump() or waitFor().
class PeerWindow {
  public:
    using Clock = std::chrono::steady_clock;

    enum class Kind {
        OverrideRedirect,  // beyond any window manager
        Managed,  // a top-level that a window manager frames and focuses, as a GTK window is
    };

    PeerWindow(int x, int y, unsigned width, unsigned height, Kind kind = Kind::OverrideRedirect);
    ~PeerWindow();
    PeerWindow(const PeerWindow&) = delete;
    PeerWindow& operator=(const PeerWindow&) = delete;

    // Reads every event the server has queued for this client.
    void pump();
    // Pumps until `done` holds or `timeout` passes; returns whether it held.
    bool waitFor(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // Gives the window keyboard focus and waits until the server confirms it.
    bool focus();
    // Stands in for a compositing manager, which announces itself by owning the selection
    // _NET_WM_CM_S0.
    void claimCompositing() const;
    // The pointer as the server reports it to this client.
    RootPoint pointer() const;
    void clear();

    const std::vector<ButtonRecord>& buttons() const { return buttons_; }
    // The presses alone of buttons().
    std::vector<ButtonRecord> presses() const;
    const std::vector<KeyRecord>& keys() const { return keys_; }
    const std::vector<MotionRecord>& motions() const { return motions_; }
    // How often the window lost the keyboard focus to another window (grabs not counted).
    int focusLosses() const { return focusLosses_; }
    // Key presses only, in order.
    std::vector<KeyRecord> keyPresses() const;
    // What the key presses typed, in order, as a text field shows it.
    std::string typedText() const;

    _XDisplay* connection() const { return display_; }
    XValue window() const { return window_; }

  private:
    void record(_XEvent& event);

    _XDisplay* display_ = nullptr;
    XValue window_ = 0;
    bool focused_ = false;
    int focusLosses_ = 0;
    std::vector<ButtonRecord> buttons_;
    std::vector<KeyRecord> keys_;
    std::vector<MotionRecord> motions_;
};

}  // namespace desktop
