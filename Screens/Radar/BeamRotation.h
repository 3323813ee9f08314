#pragma once

#include <functional>
#include <optional>

#include "platform/scheduler/Scheduler.h"

// One turn of the beam: from `from` to `to` radians (positive counter-clockwise) in
// `duration`, once or over and over.
struct RotationSegment {
    double from = 0;
    double to = 0;
    platform::Duration duration{};
    bool repeats = false;
};

// The beam's rotation, computed from the scheduler's clock: a layer with its own time and at
// most one animation. Without an animation the angle is 0. Pausing stops the layer's time, so
// the angle stays the one on screen, and resuming goes on from that same time.
class BeamRotation {
  public:
    using Completion = std::function<void()>;

    // Replaces the animation with `segment`, starting at the layer's current time (so it waits
    // at `from` while the layer is paused). `completion` runs when a segment that plays once
    // reaches its end; a segment removed or replaced before then never completes.
    void add(const RotationSegment& segment, Completion completion = {});
    void removeAll();
    // Pauses at the angle last shown, if one was since the animation began, so that the beam
    // freezes where the user saw it.
    void pause();
    void resume();
    // The angle now is on the screen.
    void markShown();

    bool isPaused() const { return paused_; }
    // Radians at the layer's current time.
    double angle() const;
    const std::optional<RotationSegment>& segment() const { return segment_; }

  private:
    platform::Duration localTime() const;
    void scheduleCompletion();
    void complete();

    std::optional<RotationSegment> segment_;
    platform::Duration segmentStart_{};  // layer time
    bool paused_ = false;
    platform::Duration pausedAt_{};              // layer time, while paused
    platform::Duration shift_{};                 // clock time minus layer time, while running
    std::optional<platform::Duration> shownAt_;  // layer time, of this animation
    Completion completion_;
    platform::TimerHandle completionTimer_;
};
