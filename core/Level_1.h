#pragma once
// The jungle level's script: paced by the camera's x. It answers the hero's and the spawners'
// questions, switches the water's surface effects off past the river, blows the two bridges as the
// hero reaches them, lets the foot soldiers shoot past x 100, and locks the view into the boss
// arena once the camera reaches x 160.
#include <vector>

#include "core/BossLock.h"
#include "core/Level.h"
#include "engine/core/Ref.h"

namespace game {

class CameraManager;
class EnemiesManager;

class Level_1 : public Level {
public:
    ENGINE_COMPONENT(Level_1)
    /// The three water-surface effects.
    std::vector<engine::Ref<engine::Node>> waterEffect;
    /// The two bridges, each with direct children named "Bridge"; cleared once blown.
    engine::Ref<engine::Node> bridge1, bridge2;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<EnemiesManager> enemiesManager;

    /// Camera x at which the boss lock fires.
    static constexpr float kLockX = 160;
    /// Hero x past which the water effects are switched off; camera x past which runners shoot.
    static constexpr float kWaterEndX = 100, kShootX = 100;
    /// Height the hero drops in from after a death.
    static constexpr float kRebornHeight = 8;

    bool IsAllowJumpDown(engine::Node& transform, float deltaY) override;
    engine::Vec3 PositionReborn() override;
    engine::Vec2 RunnerStartPosition() override;
    bool IsActiveSea(engine::Node& transform) override;
    int MaxRunner() override;

    /// Blows a bridge piece by piece from left to right, leaving the two end stumps.
    void BridgeExplosive(engine::Node& bridge);
    /// The boss lock has fired.
    bool BossLocked() const override { return _lock.Fired(); }

    void awake() override;
    void start() override;
    void update() override;

private:
    static void explodePiece(std::vector<engine::Ref<engine::Node>> pieces, size_t index);
    BossLock _lock{BossLock::Axis::X, kLockX};
};

}  // namespace game
