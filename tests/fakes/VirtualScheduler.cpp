#include "tests/fakes/VirtualScheduler.h"

#include <algorithm>

namespace fakes {

using platform::Duration;

struct VirtualScheduler::Entry final : platform::ScheduledTask {
    platform::TimePoint due;
    Duration interval;  // zero for a one-shot task
    std::uint64_t sequence;
    Task task;
    void finish() { markFinished(); }
};

std::shared_ptr<platform::ScheduledTask> VirtualScheduler::add(Duration delay, Duration interval,
                                                               Task task) {
    auto entry = std::make_shared<Entry>();
    entry->due = now_ + std::max(delay, Duration::zero());
    entry->interval = interval;
    entry->sequence = sequence_++;
    entry->task = std::move(task);
    entries_.push_back(entry);
    return entry;
}

platform::TimerHandle VirtualScheduler::schedule(Duration delay, Task task) {
    return platform::TimerHandle(add(delay, Duration::zero(), std::move(task)));
}

platform::TimerHandle VirtualScheduler::repeat(Duration interval, Task task) {
    const auto step = std::max(interval, minimumInterval);
    return platform::TimerHandle(add(step, step, std::move(task)));
}

void VirtualScheduler::post(Duration delay, Task task) {
    add(delay, Duration::zero(), std::move(task));
}

void VirtualScheduler::advance(Duration by) {
    const auto target = now_ + by;
    for (;;) {
        std::erase_if(entries_, [](const auto& e) { return !e->isActive(); });
        auto next = std::min_element(entries_.begin(), entries_.end(), [](auto& a, auto& b) {
            return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
        });
        if (next == entries_.end() || (*next)->due > target) break;
        auto entry = *next;
        now_ = std::max(now_, entry->due);
        if (entry->interval == Duration::zero()) {
            entry->finish();
        } else {
            entry->due += entry->interval;
            entry->sequence = sequence_++;
        }
        auto task = entry->task;  // the task may cancel or replace its own entry
        task();
    }
    now_ = target;
}

std::size_t VirtualScheduler::pendingCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e->isActive(); });
}

}  // namespace fakes
