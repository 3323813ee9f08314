#include "Screens/Radar/BeamRotation.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Platform.h"

namespace {

double inSeconds(platform::Duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

platform::Duration BeamRotation::localTime() const {
    return paused_ ? pausedAt_ : platform::scheduler().now() - shift_;
}

void BeamRotation::add(const RotationSegment& segment, Completion completion) {
    removeAll();
    segment_ = segment;
    segmentStart_ = localTime();
    if (!segment.repeats) completion_ = std::move(completion);
    scheduleCompletion();
}

void BeamRotation::removeAll() {
    shownAt_.reset();
    completionTimer_.cancel();
    completion_ = {};
    segment_.reset();
}

void BeamRotation::pause() {
    if (paused_) return;
    pausedAt_ = shownAt_.value_or(localTime());
    paused_ = true;
    completionTimer_.cancel();
}

void BeamRotation::resume() {
    if (!paused_) return;
    shift_ = platform::scheduler().now() - pausedAt_;
    paused_ = false;
    scheduleCompletion();
}

void BeamRotation::markShown() {
    if (segment_) shownAt_ = localTime();
}

double BeamRotation::angle() const {
    if (!segment_) return 0;
    const double duration = inSeconds(segment_->duration);
    if (duration <= 0) return segment_->repeats ? segment_->from : segment_->to;
    double fraction = inSeconds(localTime() - segmentStart_) / duration;
    fraction = segment_->repeats ? fraction - std::floor(fraction) : std::min(fraction, 1.0);
    return segment_->from + (segment_->to - segment_->from) * fraction;
}

// The end of a single pass is due when the layer's time reaches it; a paused layer never
// gets there, so its pass waits for the resume.
void BeamRotation::scheduleCompletion() {
    if (!completion_ || paused_ || !segment_) return;
    const auto left = segmentStart_ + segment_->duration - localTime();
    completionTimer_ = platform::scheduler().schedule(std::max(left, platform::Duration::zero()),
                                                      [this] { complete(); });
}

// A pass that ends is removed, and the beam shows its resting angle until the completion
// adds what follows.
void BeamRotation::complete() {
    auto completion = std::move(completion_);
    completion_ = {};
    segment_.reset();
    shownAt_.reset();
    if (completion) completion();
}
