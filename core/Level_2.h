#pragma once
// The waterfall level's script: paced by the camera's height. The hero climbs; runners come in
// from beside the view onto the ledges of the climb, start shooting once the camera is above 20,
// and the view locks into the boss arena once the camera reaches a height of 93.5.
#include "core/BossLock.h"
#include "core/Level.h"
#include "engine/core/Ref.h"

namespace game {

class CameraManager;
class EnemiesManager;

class Level_2 : public Level {
public:
    ENGINE_COMPONENT(Level_2)
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<EnemiesManager> enemiesManager;

    /// Camera y at which the boss lock fires; camera y past which runners shoot.
    static constexpr float kLockY = 93.5f, kShootY = 20;
    /// Local heights of the ground a runner may be put on (ledges outside are scenery).
    static constexpr float kRunnerGroundLow = -0.1f, kRunnerGroundHigh = 61;

    bool IsAllowJumpDown(engine::Node& transform, float deltaY) override;
    engine::Vec3 PositionReborn() override;
    engine::Vec2 RunnerStartPosition() override;
    bool IsActiveSea(engine::Node& transform) override;
    int MaxRunner() override { return 5; }

    bool BossLocked() const override { return _lock.Fired(); }

    void awake() override;
    void start() override;
    void update() override;

private:
    BossLock _lock{BossLock::Axis::Y, kLockY};
};

}  // namespace game
