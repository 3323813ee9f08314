#pragma once

#include <cstdlib>

// A benchmark's length from the environment (BENCH_SECONDS, BENCH_CYCLES), so that a short run
// shows it still works; `fallback` where the variable is unset or no positive number.
inline int benchLength(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// The starts and stops of the modes' memory cycles: a warm-up of 30 (fewer in a short run), then
// BENCH_CYCLES (100) measured.
struct MemoryCycles {
    int warmUp;
    int total;
};
inline MemoryCycles memoryCycles() {
    const int measured = benchLength("BENCH_CYCLES", 100);
    const int warmUp = measured < 30 ? measured : 30;
    return {warmUp, warmUp + measured};
}
