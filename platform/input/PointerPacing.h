#pragma once

#include <QPoint>

#include <chrono>
#include <optional>

namespace platform {

// When what follows the pointer moves again: at once for a move, but at most once an interval,
// so that a pointer reporting a thousand times a second has no more turns than one moving as
// fast as the eye can follow. A move that comes sooner waits for its turn; of several waiting,
// the newest shows.
class PointerPacing {
  public:
    using Clock = std::chrono::steady_clock;

    explicit PointerPacing(Clock::duration interval) : interval_(interval) {}

    void moved(QPoint to) { latest_ = to; }
    bool knowsPosition() const { return latest_.has_value(); }
    // The next turn shows the newest position at once, also where it showed already.
    void showAgain();
    // The position to show at `now`, if one waits and its turn has come; it counts as shown.
    std::optional<QPoint> due(Clock::time_point now);
    // How long after `now` the waiting position's turn comes; none when nothing waits.
    std::optional<Clock::duration> untilDue(Clock::time_point now) const;

  private:
    bool waiting() const { return latest_ && latest_ != shown_; }

    Clock::duration interval_;
    std::optional<QPoint> latest_;
    std::optional<QPoint> shown_;
    Clock::time_point nextTurn_{};
};

}  // namespace platform
