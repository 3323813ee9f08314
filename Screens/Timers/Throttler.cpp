#include "Screens/Timers/Throttler.h"

#include "platform/Platform.h"

Throttler::Throttler(Repeater::Interval throttle, platform::Scheduler* scheduler, Mode mode,
                     bool immediateFire, std::function<void()> callback)
    : callback(std::move(callback)),
      immediateFire_(immediateFire),
      mode_(mode),
      scheduler_(scheduler ? *scheduler : platform::scheduler()),
      throttle_(throttle.duration()) {}

void Throttler::call() {
    callbackJob_.cancel();
    const auto [now, deadline] = evaluateDeadline();
    // The deadline, not the call time: a second call before it is still throttled.
    previousScheduled_ = deadline;
    waitingForPerform_ = true;
    callbackJob_ = scheduler_.schedule(deadline - now, [this] {
        lastExecutionTime_ = scheduler_.now();
        waitingForPerform_ = false;
        if (callback) callback();
    });
}

std::pair<platform::TimePoint, platform::TimePoint> Throttler::evaluateDeadline() const {
    const auto now = scheduler_.now();
    if (lastExecutionTime_ && now < *lastExecutionTime_ + throttle_)
        return {now, *lastExecutionTime_ + throttle_};
    if (mode_ == Mode::deferred) {
        if (waitingForPerform_) return {now, now + throttle_};
        return {now, immediateFire_ ? now : now + throttle_};
    }
    if (!waitingForPerform_) return {now, immediateFire_ ? now : now + throttle_};
    if (previousScheduled_ && now < *previousScheduled_) return {now, *previousScheduled_};
    return {now, now};
}
