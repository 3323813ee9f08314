#pragma once

#include <QPoint>

#include <optional>

typedef struct _XDisplay Display;

namespace platform {

// The pointer's motion as one thread reads it from the X server, for its own use. With the RECORD
// extension each motion comes with the position it moved to, one message a move; without it raw
// motion comes alone, and the pointer is asked where it went: a second message and a second
// wakeup of the thread. Only motion is recorded: no key, no click.
class X11PointerMotion {
  public:
    enum class Source { Recording, RawMotion };

    // Asks on `asking`, a connection of the same thread's, and listens on one of its own: to the
    // recording, where the server records, or else to raw motion.
    explicit X11PointerMotion(::Display* asking, Source source = Source::Recording);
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
    // Asks: the pointer's position and the recording's set-up.
    ::Display* asking_;
    // Hears: the recorded motion, or the raw motion where nothing is recorded.
    ::Display* listening_ = nullptr;
    unsigned long recording_ = 0;
    int xiOpcode_ = 0;
    std::optional<QPoint> recordedAt_;
};

}  // namespace platform
