#pragma once

#include <QMetaObject>
#include <QPointF>

#include <functional>

#include "platform/scheduler/Scheduler.h"

// The dwell clicker's two timers, one of each for the whole program: every click-type bar
// shares them, so starting a check on any bar replaces the running one.
class DwellTimers {
  public:
    using Task = std::function<void()>;

    // Runs `check` every `interval` in place of the running dwell check.
    void startDwellClick(platform::Duration interval, const void* owner, Task check);
    // A dwell drag pressed the left button at `point`; stopping the follow step releases it,
    // and so does the program's quit, while the event poster is still there.
    void leftButtonPressed(QPointF point);
    // Runs `step` every 0.01 s while a dwell drag holds the left button.
    void startDragFollow(const void* owner, Task step);

    void stopDwellClick();
    // Releases the left button when a dwell drag holds it, so no exit leaves it pressed.
    void stopDragFollow();
    void stopAll();
    // Stops the timers that `owner` started; for an owner that goes away.
    void stopOwnedBy(const void* owner);

    bool dwellClickRunning() const { return dwellClick_.isActive(); }
    bool leftButtonHeld() const { return leftButtonHeld_; }

  private:
    platform::TimerHandle dwellClick_;
    platform::TimerHandle dragFollow_;
    const void* dwellOwner_ = nullptr;
    const void* followOwner_ = nullptr;
    bool leftButtonHeld_ = false;
    QPointF pressedAt_;
    QMetaObject::Connection releaseAtQuit_;
};

DwellTimers& dwellTimers();
