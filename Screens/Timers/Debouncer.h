#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Screens/Timers/Repeater.h"

// Runs its callback once, `delay` after the last call.
class Debouncer {
  public:
    Debouncer(Repeater::Interval delay, std::function<void()> callback,
              platform::Scheduler* scheduler = nullptr);
    void call(std::optional<Repeater::Interval> newDelay = std::nullopt);

    const Repeater::Interval& delay() const { return delay_; }
    std::function<void()> callback;

  private:
    Repeater::Interval delay_;
    platform::Scheduler* scheduler_;
    // Released with the debouncer, which cancels a pending run.
    std::shared_ptr<Repeater> timer_;
};
