#pragma once

#include <QPoint>

#include <array>
#include <optional>

typedef struct _XDisplay Display;

namespace platform {

// The pointer's motion as one thread reads it from the X server, for its own use, and then a
// question where the pointer went. Every move of a device makes raw motion, whatever window it is
// over and whoever holds it grabbed. A warp makes none: the warp requests of every client are
// recorded instead. The server sends what it records only once it sends something else, so the
// root's core motion is selected too: a warp that moves the pointer gives motion to the window
// under it, or to the root, and the recording comes with it. Only motion and warps are heard: no
// key, no click.
class X11PointerMotion {
  public:
    // Asks on `asking`, a connection of the same thread's, and listens on connections of its own.
    explicit X11PointerMotion(::Display* asking);
    ~X11PointerMotion();
    X11PointerMotion(const X11PointerMotion&) = delete;
    X11PointerMotion& operator=(const X11PointerMotion&) = delete;

    bool isConnected() const { return listening_ != nullptr; }
    // What to wait on for motion; -1 where there is nothing.
    std::array<int, 2> sockets() const;
    // Reads what has come: the pointer's position in device pixels if it moved meanwhile.
    std::optional<QPoint> read();
    QPoint position();

  private:
    void recordWarps();

    ::Display* asking_;
    // Only motion comes here, so that whatever the socket holds is motion: the answers on
    // `asking_` queue nothing where the thread's wait would miss it.
    ::Display* listening_ = nullptr;
    // The recorded warps; a server without the recording has none.
    ::Display* recording_ = nullptr;
    unsigned long context_ = 0;
    bool warped_ = false;
    int xiOpcode_ = 0;
};

}  // namespace platform
