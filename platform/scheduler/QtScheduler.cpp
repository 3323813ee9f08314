#include "platform/scheduler/QtScheduler.h"

#include <QTimer>

#include <algorithm>
#include <limits>

namespace platform {
namespace {

int toMilliseconds(Duration d) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, std::numeric_limits<int>::max()));
}

class QtTask final : public ScheduledTask {
  public:
    QtTask(Duration delay, bool repeating, Scheduler::Task task) : task_(std::move(task)) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(!repeating);
        QObject::connect(&timer_, &QTimer::timeout, [this, repeating] { fire(repeating); });
        timer_.start(toMilliseconds(delay));
    }
    // The scheduler's own reference keeps the task alive while its timer runs.
    std::shared_ptr<QtTask> self;

  private:
    void fire(bool repeating) {
        auto keepAlive = self;
        if (!repeating) finish();
        if (task_) task_();
    }
    void finish() {
        markFinished();
        stop();
    }
    void stop() override {
        timer_.stop();
        // Released after the current event, never inside the timer's own signal.
        QTimer::singleShot(0, [held = std::move(self)] {});
    }
    QTimer timer_;
    Scheduler::Task task_;
};

}  // namespace

QtScheduler::QtScheduler() {
    clock_.start();
}

std::shared_ptr<ScheduledTask> QtScheduler::start(Duration delay, bool repeating, Task task) {
    auto qtTask = std::make_shared<QtTask>(delay, repeating, std::move(task));
    qtTask->self = qtTask;
    return qtTask;
}

TimerHandle QtScheduler::schedule(Duration delay, Task task) {
    return TimerHandle(start(delay, false, std::move(task)));
}

TimerHandle QtScheduler::repeat(Duration interval, Task task) {
    return TimerHandle(start(std::max(interval, minimumInterval), true, std::move(task)));
}

void QtScheduler::post(Duration delay, Task task) {
    start(delay, false, std::move(task));
}

TimePoint QtScheduler::now() const {
    return std::chrono::nanoseconds(clock_.nsecsElapsed());
}

}  // namespace platform
