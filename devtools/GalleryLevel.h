#pragma once
// The level script of the enemy gallery and the enemy test scenes: runners drop in beside the
// view where ground lies below, water riflemen surface once the hero's gun comes within reach,
// the hero drops through platforms where ground lies below. Runners never appear over a tank.
#include "devtools/SandboxLevel.h"

namespace game {

class GalleryLevel : public SandboxLevel {
public:
    ENGINE_COMPONENT(GalleryLevel)
    /// The most runners alive at once (0: the spawner sends none).
    int maxRunner = 3;
    /// Where runners appear: this many half-view widths right of the camera (world units ratio).
    float runnerSide = 1.1f;
    /// A water rifleman surfaces once the hero's gun is less than this far to its right (units).
    float seaReach = 2;

    engine::Vec2 RunnerStartPosition() override;
    bool IsActiveSea(engine::Node& transform) override;
    int MaxRunner() override { return maxRunner; }
};

}  // namespace game
