#include "Screens/settings/PaneCounter.h"

#include <cmath>

double PaneCounter::stepped(double value, bool raise) const {
    if (raise) return atUpper(value) ? value : std::min(upper, value + step);
    return atLower(value) ? value : std::max(lower, value - step);
}

std::optional<CounterPress> counterForTag(std::span<const PaneCounter> counters, int tag) {
    for (const auto& counter : counters) {
        if (tag == counter.downTag) return CounterPress{&counter, false};
        if (tag == counter.downTag + 1) return CounterPress{&counter, true};
    }
    return std::nullopt;
}
