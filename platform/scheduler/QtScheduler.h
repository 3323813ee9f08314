#pragma once

#include <QElapsedTimer>

#include "platform/scheduler/Scheduler.h"

namespace platform {

// Scheduler on Qt's event loop: one precise QTimer per task.
class QtScheduler final : public Scheduler {
  public:
    QtScheduler();
    TimerHandle schedule(Duration delay, Task task) override;
    TimerHandle repeat(Duration interval, Task task) override;
    void post(Duration delay, Task task) override;
    TimePoint now() const override;

  private:
    std::shared_ptr<ScheduledTask> start(Duration delay, bool repeating, Task task);
    QElapsedTimer clock_;
};

}  // namespace platform
