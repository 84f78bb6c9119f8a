/*
 * Counts due frames by advancing an index along a grid of deadlines whose origin start sets.
 */
#include "engine/app/FrameClock.h"

#include <cmath>

namespace engine {

FrameClock::FrameClock(double periodSeconds, int maxCatchUp) : period_(periodSeconds), maxCatchUp_(maxCatchUp) {}

void FrameClock::start(double now) {
    origin_ = now;
    index_ = 1;
    dropped_ = 0;
}

int FrameClock::takeDue(double now) {
    const double deadline = nextDeadline();
    if (now < deadline) return 0;
    // At a 10 ms period, 25 ms past the deadline gives floor(2.5) + 1 = 3 frames due.
    const long due = long(std::floor((now - deadline) / period_)) + 1;
    if (due <= maxCatchUp_) {
        index_ += due;
        return int(due);
    }
    dropped_ += due - maxCatchUp_;
    origin_ = now;
    index_ = 1;
    return maxCatchUp_;
}

}  // namespace engine
