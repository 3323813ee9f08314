#include "platform/input/PacedPointerMotion.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <utility>

#include "platform/input/PointerPacing.h"

namespace platform {

PacedPointerMotion::PacedPointerMotion(::Display* display, Turn turn)
    : motion_(std::make_unique<X11PointerMotion>(display)), turn_(std::move(turn)) {
    if (!motion_->isConnected() || (wakeUp_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) < 0) return;
    thread_ = std::thread([this] { run(); });
}

PacedPointerMotion::~PacedPointerMotion() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake();
        thread_.join();
    }
    if (wakeUp_ >= 0) close(wakeUp_);
}

void PacedPointerMotion::turnAgain() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        again_ = true;
    }
    wake();
}

// A counter too full to be written to wakes the thread as well.
void PacedPointerMotion::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeUp_, &one, sizeof one);
}

bool PacedPointerMotion::take(bool& again) {
    std::lock_guard lock(mutex_);
    again = std::exchange(again_, false);
    return stopping_;
}

constexpr auto kTurnInterval = std::chrono::milliseconds(10);

void PacedPointerMotion::run() {
    PointerPacing pacing(kTurnInterval);
    for (;;) {
        if (const auto at = motion_->read()) pacing.moved(*at);
        bool again = false;
        if (take(again)) return;
        if (again) {
            if (!pacing.knowsPosition()) pacing.moved(motion_->position());
            pacing.showAgain();
        }
        if (const auto at = pacing.due(PointerPacing::Clock::now())) turn_(*at);
        const auto wait = pacing.untilDue(PointerPacing::Clock::now());
        // While a move waits for its turn, the moves after it wait unread: the newest of them
        // is read at the turn, and the thread wakes twice a turn at the most.
        const auto sockets = motion_->sockets();
        pollfd ready[] = {{wakeUp_, POLLIN, 0}, {sockets[0], POLLIN, 0}, {sockets[1], POLLIN, 0}};
        const int timeout =
            wait ? int(std::chrono::ceil<std::chrono::milliseconds>(*wait).count()) : -1;
        if (poll(ready, wait ? 1 : 3, timeout) <= 0 || !(ready[0].revents & POLLIN)) continue;
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeUp_, &count, sizeof count);
    }
}

}  // namespace platform
