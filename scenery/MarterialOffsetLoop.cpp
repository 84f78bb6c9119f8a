/*
 * Zeroes the offset at start, then adds speed each time the timer passes durationChange.
 */
#include "scenery/MarterialOffsetLoop.h"

#include "engine/core/Time.h"

namespace game {

void MarterialOffsetLoop::start() {
    if (material) material->textureOffset = {0, 0};
}

void MarterialOffsetLoop::update() {
    timeCount += engine::Time::deltaTime();
    if (timeCount > durationChange) {
        // The overshoot is dropped: at 0.15 s frames, a 0.2 s period steps every 0.3 s.
        timeCount = 0;
        if (material) material->textureOffset += speed;
    }
}

}  // namespace game
