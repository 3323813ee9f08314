#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "Screens/Timers/Repeater.h"

// Limits how often its callback runs: at most once per `throttle`.
class Throttler {
  public:
    enum class Mode : std::uint8_t { fixed = 0, deferred = 1 };

    Throttler(Repeater::Interval throttle, platform::Scheduler* scheduler, Mode mode,
              bool immediateFire, std::function<void()> callback);
    void call();

    platform::Duration throttle() const { return throttle_; }
    std::function<void()> callback;

  private:
    // (now, deadline) of a call made now.
    std::pair<platform::TimePoint, platform::TimePoint> evaluateDeadline() const;

    bool immediateFire_;
    Mode mode_;
    platform::Scheduler& scheduler_;
    platform::TimerHandle callbackJob_;
    std::optional<platform::TimePoint> previousScheduled_;
    std::optional<platform::TimePoint> lastExecutionTime_;
    bool waitingForPerform_ = false;
    platform::Duration throttle_;
};
