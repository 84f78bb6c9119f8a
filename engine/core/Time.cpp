/*
 * Advances the shared game clocks by one fixed frame per beginFrame call, so game time follows the
 * number of frames and not how long they took.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::beginFrame() {
    deltaTime_ = kFrameSeconds * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += kFrameSeconds;
    ++frameCount_;
}

void Time::restartClock() {
    const double unscaled = unscaledTime_;
    reset();
    unscaledTime_ = unscaled;  // sounds already playing keep their place
}

void Time::reset() {
    deltaTime_ = 0;
    time_ = 0;
    unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
