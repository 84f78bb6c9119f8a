#pragma once
// The level script of the playground scene: plain answers so the hero can be tried on his own
// (drop only where there is ground below, reborn above the first ground in view, no runners, no
// water riflemen).
#include "core/Level.h"

namespace game {

class SandboxLevel : public Level {
public:
    ENGINE_COMPONENT(SandboxLevel)
    /// How far under the view's top edge the hero is put back, to fall onto the ground.
    float rebornDrop = 1.2f;

    bool IsAllowJumpDown(engine::Node& transform, float deltaY) override;
    engine::Vec3 PositionReborn() override;
    engine::Vec2 RunnerStartPosition() override { return {-1000, -1000}; }
    bool IsActiveSea(engine::Node&) override { return false; }
    int MaxRunner() override { return 0; }
};

}  // namespace game
