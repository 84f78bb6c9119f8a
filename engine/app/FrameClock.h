#pragma once
// When the windowed game's frames are due. Deadlines lie on one grid of whole periods, so a frame
// begun a little late takes nothing from the next one: lateness never adds up, and no frame is
// lost for waking 0.1 ms after its deadline. A frame drawn too slowly leaves the next deadlines
// behind; those frames are all due at once (simulated, only the last one drawn). After a stall
// longer than the catch-up limit (a debugger, a dragged window) the grid starts again from now
// instead of racing through all the time that was missed.
namespace engine {

class FrameClock {
public:
    /// A frame every `periodSeconds`; at most `maxCatchUp` frames due at once.
    FrameClock(double periodSeconds, int maxCatchUp);
    /// Starts the grid at `now` (seconds): the first frame is due one period later.
    void start(double now);
    /// The frames due by `now` (seconds, the clock start was given), at most the catch-up limit;
    /// the next deadline moves past them. 0 while the next deadline lies ahead.
    int takeDue(double now);
    /// When the next frame is due, in seconds.
    double nextDeadline() const { return origin_ + double(index_) * period_; }
    /// Frames given up to stalls longer than the catch-up limit, since start.
    long framesDropped() const { return dropped_; }

private:
    double period_;
    int maxCatchUp_;
    double origin_ = 0;  // deadlines are origin_ + k * period_, k whole: no rounding builds up
    long index_ = 1;
    long dropped_ = 0;
};

}  // namespace engine
