#pragma once
// The contract every level script fulfils: what the hero, the runner spawner and the water
// riflemen ask of the level they are in; and the ground look-ups the scripts share.
#include <cstdint>
#include <vector>

#include "core/BaseBehaviour.h"
#include "engine/core/Node.h"
#include "engine/math/Vec.h"

namespace engine {
class Collider;
}

namespace game {

class EnemiesManager;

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

    /// The level has handed over to its boss (the lock has fired, or the last climb is done).
    virtual bool BossLocked() const { return false; }

    /// The contract's answer for "no place for a runner now".
    static constexpr engine::Vec2 kNoRunnerPlace{-1000, -1000};
    /// The side of the view a runner enters from: side for a draw above 0, else -side.
    static float RunnerSide(float draw, float side) { return draw > 0 ? side : -side; }

protected:
    /// The main camera's position (world units), or the origin without one.
    static engine::Vec2 CameraCentre();
    /// The game manager's ground mask, or none outside a level.
    static uint32_t GroundMask();
    /// The hero's depth, kept when he is put back.
    static float HeroZ();
    /// Ground in the column 0.6 wide under p, from bottom up to deltaY below p; a column of no
    /// height (the feet at or under the bottom plus deltaY) holds nothing.
    static bool GroundBelow(engine::Vec2 p, float deltaY, float bottom);
    /// The foot soldiers hold their fire (a first shot far off) until the level lets them shoot.
    static void HoldRunnerFire(EnemiesManager* enemies);
    /// Lets held soldiers shoot at the usual pace once the camera (units along the level's way)
    /// is past line; nothing without a manager or once released.
    static void ReleaseRunnerFire(EnemiesManager* enemies, float cameraAlong, float line);
    /// Whether a manager's soldiers still hold their fire (false without a manager).
    static bool RunnerFireHeld(const EnemiesManager* enemies);
    /// Ground colliders tagged "Ground" in the box.
    static std::vector<engine::Collider*> GroundTagged(engine::Vec2 centre, engine::Vec2 size);
};

}  // namespace game
