#pragma once
// The wall clock, for measuring only (benchmarks, the windowed frame pacing): the simulation never
// reads it, so a run stays the same however fast the machine is.
#include <chrono>

namespace engine {

/// Seconds on the monotonic clock, from an arbitrary origin.
inline double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
