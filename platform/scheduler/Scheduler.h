#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

using Duration = std::chrono::nanoseconds;
// Time since the scheduler's own epoch; only differences are meaningful.
using TimePoint = std::chrono::nanoseconds;

constexpr Duration seconds(double s) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}

// The shared state of one scheduled task. The scheduler keeps it while the task is due;
// a TimerHandle keeps it to cancel the task.
class ScheduledTask {
  public:
    virtual ~ScheduledTask() = default;
    bool isActive() const { return active_; }
    void cancel() {
        if (!active_) return;
        active_ = false;
        stop();
    }

  protected:
    void markFinished() { active_ = false; }
    // Backend hook: release whatever keeps the task due.
    virtual void stop() {}

  private:
    bool active_ = true;
};

// Owns a scheduled task: cancelling it, resetting it or destroying it stops the task, so a
// timer never outlives the object that holds its handle.
class TimerHandle {
  public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<ScheduledTask> task) : task_(std::move(task)) {}
    TimerHandle(TimerHandle&&) noexcept = default;
    TimerHandle& operator=(TimerHandle&& other) noexcept {
        if (this != &other) {
            cancel();
            task_ = std::move(other.task_);
        }
        return *this;
    }
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() { cancel(); }

    bool isActive() const { return task_ && task_->isActive(); }
    void cancel() {
        if (task_) task_->cancel();
        task_.reset();
    }

  private:
    std::shared_ptr<ScheduledTask> task_;
};

// The main queue: every timer and deferred step of the program runs through it, on the main
// thread, also while menus and dialogs are open.
class Scheduler {
  public:
    using Task = std::function<void()>;
    virtual ~Scheduler() = default;

    // Runs `task` once after `delay`; cancelled when the handle goes.
    [[nodiscard]] virtual TimerHandle schedule(Duration delay, Task task) = 0;
    // Runs `task` every `interval` (at least 1 ms) until the handle goes.
    [[nodiscard]] virtual TimerHandle repeat(Duration interval, Task task) = 0;
    // Runs `task` once after `delay` with nobody to cancel it.
    virtual void post(Duration delay, Task task) = 0;
    virtual TimePoint now() const = 0;

    static constexpr Duration minimumInterval = std::chrono::milliseconds(1);
};

}  // namespace platform
