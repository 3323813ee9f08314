#pragma once

#include <QPoint>

#include <optional>

typedef struct _XDisplay Display;

namespace platform {

// The pointer's motion as one thread reads it from the X server, for its own use: raw motion,
// which every move of a device makes whatever window it is over and whoever holds it grabbed,
// and then a question where the pointer went. Another client's warp of the pointer makes none:
// it shows with the next move. Only motion is selected: no key, no click.
class X11PointerMotion {
  public:
    // Asks on `asking`, a connection of the same thread's, and listens on one of its own.
    explicit X11PointerMotion(::Display* asking);
    ~X11PointerMotion();
    X11PointerMotion(const X11PointerMotion&) = delete;
    X11PointerMotion& operator=(const X11PointerMotion&) = delete;

    bool isConnected() const { return listening_ != nullptr; }
    // What to wait on for motion.
    int socket() const;
    // Reads what has come: the pointer's position in device pixels if it moved meanwhile.
    std::optional<QPoint> read();
    QPoint position();

  private:
    ::Display* asking_;
    // Only raw motion comes here, so that whatever the socket holds is motion: the answers on
    // `asking_` queue nothing where the thread's wait would miss it.
    ::Display* listening_ = nullptr;
    int xiOpcode_ = 0;
};

}  // namespace platform
