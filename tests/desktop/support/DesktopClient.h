#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// Xlib's types, declared here so that tests need not include Xlib (whose macros clash with
// gtest's names).
struct _XDisplay;

namespace desktop {

using XValue = unsigned long;

struct Frame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool operator==(const Frame&) const = default;
};

// The smallest frame that holds all the rectangles; empty for none.
inline Frame boundsOf(const std::vector<Frame>& rectangles) {
    if (rectangles.empty()) return {};
    Frame bounds = rectangles.front();
    for (const auto& r : rectangles) {
        const int right = std::max(bounds.x + bounds.width, r.x + r.width);
        const int bottom = std::max(bounds.y + bounds.height, r.y + r.height);
        bounds.x = std::min(bounds.x, r.x);
        bounds.y = std::min(bounds.y, r.y);
        bounds.width = right - bounds.x;
        bounds.height = bottom - bounds.y;
    }
    return bounds;
}

struct WindowState {
    Frame frame;  // relative to the parent
    bool viewable = false;
    bool overrideRedirect = false;
    // Takes clicks and shows nothing.
    bool inputOnly = false;
};

// The test's own X client on the current DISPLAY: reads the windows of other clients and
// posts input through XTest, as a user's device would. Requests about a window that has gone
// in the meantime answer empty.
class DesktopClient {
  public:
    enum class Shape { Bounding, Input };

    DesktopClient();
    ~DesktopClient();
    DesktopClient(const DesktopClient&) = delete;
    DesktopClient& operator=(const DesktopClient&) = delete;

    XValue root() const;
    // Bottom to top in stacking order.
    std::vector<XValue> children(XValue window) const;
    std::optional<WindowState> state(XValue window) const;
    bool hasProperty(XValue window, const char* property) const;
    // A 32-bit CARDINAL property such as _NET_WM_PID.
    std::optional<unsigned long> cardinal(XValue window, const char* property) const;
    // WM_NAME in UTF-8, and WM_CLASS as "instance/class".
    std::string name(XValue window) const;
    std::string windowClass(XValue window) const;
    // The rectangles of a window's shape, relative to the window.
    std::vector<Frame> shape(XValue window, Shape kind) const;
    std::optional<XValue> selectionOwner(const char* selection) const;
    // The colour the screen shows at a root point, as 0xRRGGBB.
    unsigned long screenPixel(int x, int y) const;
    // The colours of a rectangle of the screen, row by row; empty when it is not on the screen.
    std::vector<unsigned long> screenPixels(const Frame& area) const;
    // The window's frame in root coordinates, under a window manager's frame as well.
    std::optional<Frame> rootFrame(XValue window) const;
    // The root's child that holds a window: its window manager's frame, or the window itself.
    XValue rootChild(XValue window) const;
    // WM_HINTS input: whether a window manager may give the window the keyboard focus; absent
    // without the hint.
    std::optional<bool> acceptsInputHint(XValue window) const;
    // The window with the keyboard focus (PointerRoot and None as X numbers them).
    XValue inputFocus() const;
    // The keyboard's layouts as the root's _XKB_RULES_NAMES lists them ("dk,us"), and the
    // locked group.
    std::string keyboardLayouts() const;
    unsigned keyboardGroup() const;

    // Puts another client's window on top, as a window manager does for the window clicked.
    void raise(XValue window);
    void click(int x, int y);
    // Moves the pointer as a device does, so that windows see it enter.
    void move(int x, int y);
    // Warps the pointer as a head tracker or xdotool does, waiting on nothing.
    void warp(int x, int y);
    // A key by its keysym name ("Control_L", "w"); down or up.
    void key(const char* keysymName, bool press);
    // Whether some other client holds a passive grab of the key with exactly `modifiers` on
    // the root window. Asked under a server grab, so the probe never takes the grab away from
    // a client installing it at the same moment.
    bool keyGrabbedElsewhere(const char* keysymName, unsigned modifiers);

    _XDisplay* connection() const { return display_; }

  private:
    _XDisplay* display_ = nullptr;
};

}  // namespace desktop
