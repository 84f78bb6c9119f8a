#pragma once
// Game time: fixed 60 Hz frames; scaled time stops at time scale 0, unscaled time never does.

namespace engine {

class Time {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kFixedStep = 0.02f;
    /// Scaled seconds of the current frame (1/60 x time scale); the fixed step inside physics steps.
    static float deltaTime() { return inFixedStep_ ? kFixedStep : deltaTime_; }
    static float unscaledDeltaTime() { return kFrameSeconds; }
    /// Scaled seconds since start.
    static float time() { return static_cast<float>(time_); }
    static double timePrecise() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float fixedDeltaTime() { return kFixedStep; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Frames run since start.
    static long frameCount() { return frameCount_; }
    /// True while physics steps run (deltaTime then reads the fixed step).
    static bool inFixedStep() { return inFixedStep_; }

    // Driven by the frame loop.
    static void beginFrame();
    static void setInFixedStep(bool on) { inFixedStep_ = on; }
    static void reset();
    /// Frame 0 and time 0 again (a replayed run starts as a fresh one did); unscaled time runs on.
    static void restartClock();

private:
    static inline float deltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
