#pragma once

#include <sys/types.h>

#include <optional>

typedef struct _XDisplay Display;

namespace platform {

// Which process owns the window that a click at a root point would reach, read from the X
// server's stacking and input shapes (an overlay that lets clicks through does not count).
class X11WindowOwner {
  public:
    X11WindowOwner();
    ~X11WindowOwner();
    X11WindowOwner(const X11WindowOwner&) = delete;
    X11WindowOwner& operator=(const X11WindowOwner&) = delete;

    struct WindowAtPoint {
        // False when the point is on the root window alone.
        bool found = false;
        // The client's _NET_WM_PID; absent when it does not say.
        std::optional<pid_t> process;
    };

    // False without an X display (a Wayland session): the owner is then never known.
    bool isAvailable() const { return display_ != nullptr; }
    // The topmost client window at a root point.
    WindowAtPoint windowAt(int x, int y) const;

  private:
    ::Display* display_ = nullptr;
};

}  // namespace platform
