#pragma once

#include <vector>

#include "platform/scheduler/Scheduler.h"

namespace fakes {

// A virtual clock: nothing runs until the test advances time, then every task due by the new
// time runs in order of its due time (ties in order of scheduling).
class VirtualScheduler final : public platform::Scheduler {
  public:
    platform::TimerHandle schedule(platform::Duration delay, Task task) override;
    platform::TimerHandle repeat(platform::Duration interval, Task task) override;
    void post(platform::Duration delay, Task task) override;
    platform::TimePoint now() const override { return now_; }

    void advance(platform::Duration by);
    void advanceSeconds(double s) { advance(platform::seconds(s)); }
    // Runs what is due now without moving the clock (the next turn of the main queue).
    void runDue() { advance(platform::Duration::zero()); }
    std::size_t pendingCount() const;

  private:
    struct Entry;
    std::shared_ptr<platform::ScheduledTask> add(platform::Duration delay,
                                                 platform::Duration interval, Task task);
    std::vector<std::shared_ptr<Entry>> entries_;
    platform::TimePoint now_{0};
    std::uint64_t sequence_ = 0;
};

}  // namespace fakes
