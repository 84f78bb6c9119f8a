#pragma once
// What `--bench-window` measures in a window: how many frames were due and how many of them were
// shown, the time between shown frames (a player sees a stutter as one long gap), what drawing and
// presenting a shown frame cost, and the CPU the process used per second of play.
//
// The first frames of a run (the window appearing, the first textures) are not counted.
#include <string>
#include <vector>

namespace engine {

class PacingReport {
public:
    /// The CPU seconds (user and system) the process has used so far.
    static double processCpuSeconds();

    /// Frames of a run before any is counted.
    static constexpr long kWarmUpFrames = 30;

    /// Frame `frame` of the run was simulated; when `shown` it was drawn and presented, taking
    /// `drawSeconds`, and the present returned at `now` (seconds on the monotonic clock).
    void frameDone(long frame, bool shown, double now, double drawSeconds);
    /// Frames that were due but given up (a stall longer than the catch-up limit).
    void framesDropped(long count) { dropped_ += count; }
    /// The JSON line, given the scene the run ended in, the CPU seconds the process used over
    /// the play and the wall seconds the play lasted.
    std::string summary(const std::string& scene, double cpuSeconds, double playSeconds) const;

private:
    long due_ = 0, shown_ = 0, dropped_ = 0;
    double lastShown_ = -1;     // when the last counted frame was presented; -1 before the first
    std::vector<float> gaps_;   // milliseconds between presents
    std::vector<float> draws_;  // milliseconds of drawing and presenting
};

}  // namespace engine
