#pragma once

#include <cstdint>

// The tracked corner reported for one axis: a weighted mean of this frame's raw corner and
// the previous frame's raw corner (not the previous report); the raw corner itself when the
// previous one is 0.
inline std::int32_t smoothedCorner(std::int32_t previous, std::int32_t current) {
    if (previous == 0) return current;
    return static_cast<std::int32_t>(0.35 * previous + 0.65 * current);
}
