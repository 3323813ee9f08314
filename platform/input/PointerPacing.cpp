#include "platform/input/PointerPacing.h"

#include <algorithm>

namespace platform {

void PointerPacing::showAgain() {
    shown_.reset();
    nextTurn_ = {};
}

std::optional<QPoint> PointerPacing::due(Clock::time_point now) {
    if (!waiting() || now < nextTurn_) return std::nullopt;
    nextTurn_ = now + interval_;
    return shown_ = latest_;
}

std::optional<PointerPacing::Clock::duration> PointerPacing::untilDue(Clock::time_point now) const {
    if (!waiting()) return std::nullopt;
    return std::max(nextTurn_ - now, Clock::duration::zero());
}

}  // namespace platform
