#pragma once
// The contract every level script fulfils: what the hero, the runner spawner and the water
// riflemen ask of the level they are in.
#include "core/BaseBehaviour.h"
#include "engine/core/Node.h"
#include "engine/math/Vec.h"

namespace game {

class Level : public BaseBehaviour {
public:
    /// Whether the hero standing at transform may drop through the platform under him.
    virtual bool IsAllowJumpDown(engine::Node& transform, float deltaY) = 0;
    /// Where the hero is placed again after a death.
    virtual engine::Vec3 PositionReborn() = 0;
    /// Where the next runner is created; (-1000, -1000) when there is no place now.
    virtual engine::Vec2 RunnerStartPosition() = 0;
    /// Whether the water rifleman at transform is to surface and attack.
    virtual bool IsActiveSea(engine::Node& transform) = 0;
    /// The most runners alive at once.
    virtual int MaxRunner() = 0;
};

}  // namespace game
