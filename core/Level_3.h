#pragma once
// The fortress level's script: a staircase of flat runs and climbs. The camera's limits follow the
// segment the hero is on, runners come in onto the path, start shooting past x 60, and the boss
// fight begins once the hero has reached the top of the last climb.
#include <vector>

#include "core/Level.h"
#include "engine/core/Ref.h"

namespace game {

class Boss;
class CameraManager;
class EnemiesManager;

class Level_3 : public Level {
public:
    ENGINE_COMPONENT(Level_3)
    /// The staircase; its last point is the boss arena.
    std::vector<engine::Vec2> listPath;
    /// The segment the hero is on; only grows.
    int indexPath = 0;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<EnemiesManager> enemiesManager;
    /// The fortress; it removes itself at the end.
    engine::Ref<Boss> boss;

    /// The camera rides this far above the path.
    static constexpr float kCameraAbovePath = 3.029f;
    /// Camera x past which runners shoot.
    static constexpr float kShootX = 60;

    /// The level's staircase, left to right.
    static std::vector<engine::Vec2> Path();
    /// A hero reborn stays this far (world units) from a wall beside his column.
    static constexpr float kRebornClearance = 0.8f;
    /// The x a hero is reborn at with the camera at `camera` and the view's half size `view`:
    /// the camera's x, or in front of (left of) a wall standing across it, inside the view.
    static float RebornX(engine::Vec2 camera, engine::Vec2 view);
    /// Where a runner entering at x stands: the path's height there plus 1.28, or 0 left of it.
    static float RunnerHeight(const std::vector<engine::Vec2>& path, float x);

    bool IsAllowJumpDown(engine::Node&, float) override { return false; }
    engine::Vec3 PositionReborn() override;
    engine::Vec2 RunnerStartPosition() override;
    bool IsActiveSea(engine::Node& transform) override;
    int MaxRunner() override { return 3; }

    bool BossLocked() const override { return _bossStarted; }

    /// Sets the camera limits for the segment at indexPath.
    void UpdateCamera();

    void start() override;
    void update() override;

private:
    bool _bossStarted = false;
    /// The script has nothing left to do: its frames are skipped.
    bool _scriptDone = false;
};

}  // namespace game
