#pragma once

#include <QPoint>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/input/X11PointerMotion.h"

typedef struct _XDisplay Display;

namespace platform {

// Hears the pointer's motion on a thread of its own and hands `turn` the newest position, in
// device pixels, on that thread: at once for a move, but at most a hundred times a second, as
// often as the eye can follow, so that a pointer reporting a thousand times a second has no more
// turns than one reporting a hundred. Moves that come sooner wait unread for the turn. The thread
// waits only for the X server and for `turnAgain` or its stop, which wake it at once.
class PacedPointerMotion {
  public:
    using Turn = std::function<void(QPoint pointer)>;

    // `display` is the thread's connection for its questions and for whatever `turn` sends; the
    // caller keeps it open while this lives and uses it on no other thread meanwhile. Without
    // the pointer's motion on it, nothing runs.
    PacedPointerMotion(::Display* display, Turn turn);
    ~PacedPointerMotion();
    PacedPointerMotion(const PacedPointerMotion&) = delete;
    PacedPointerMotion& operator=(const PacedPointerMotion&) = delete;

    // From any thread: the next turn comes at once, with where the pointer is, moved or not.
    void turnAgain();

  private:
    void run();
    void wake();
    // Whether a turn was asked for since the last call, and whether to stop.
    bool take(bool& again);

    std::unique_ptr<X11PointerMotion> motion_;
    Turn turn_;
    int wakeUp_ = -1;

    std::mutex mutex_;
    bool again_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
