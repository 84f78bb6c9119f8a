/*
 * Drives a level along a fixed path of points. The hero's x advances indexPath, UpdateCamera()
 * turns that segment into the camera's limits, and the limits closing to a single point is what
 * lets update() start the boss. The same path gives runners their height. Once the boss has begun,
 * the last point is reached and the runners' fire is released, update() returns early.
 */
#include "core/Level_3.h"

#include <algorithm>

#include "bosses/Boss.h"
#include "core/CameraManager.h"
#include "core/Utils.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "enemies/EnemiesManager.h"
#include "enemies/RunnerGate.h"
#include "hero/Hero.h"

namespace game {

std::vector<engine::Vec2> Level_3::Path() {
    return {{-10, -3.029f},      {60.677f, -3.029f},   {72.5f, 2.8613f},     {92.083f, 2.8613f},  {103.84f, 8.753f},
            {129.3963f, 8.753f}, {143.098f, 15.6252f}, {168.661f, 15.6252f}, {180.468f, 21.507f}, {202, 21.507f}};
}

// The last segment that starts left of x decides the height, since each later match overwrites y.
// Smoothstep eases the climb, flat at both ends: at x 66.5885, halfway between 60.677 and 72.5, t
// is 0.5 and y is -0.084 + 1.28, about 1.196. Past the last point t is clamped to 1, so the final
// height holds.
float Level_3::RunnerHeight(const std::vector<engine::Vec2>& path, float x) {
    float y = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const engine::Vec2 a = path[i], b = path[i + 1];
        if (!(a.x < x)) continue;
        const float t = engine::clamp01((x - a.x) / (b.x - a.x));
        y = a.y + (b.y - a.y) * (t * t * (3 - 2 * t)) + 1.28f;
    }
    return y;
}

void Level_3::start() {
    Utils::CurrLevel = 3;
    cameraManager = engine::Ref<CameraManager>(node().scene()->findComponent<CameraManager>());
    // The path must be filled before UpdateCamera(), which returns without setting limits while it
    // is empty.
    listPath = Path();
    UpdateCamera();
    enemiesManager = engine::Ref<EnemiesManager>(node().scene()->findComponent<EnemiesManager>());
    HoldRunnerFire(enemiesManager.get());
    boss = engine::Ref<Boss>(node().scene()->findComponent<Boss>());
}

void Level_3::UpdateCamera() {
    if (!cameraManager || listPath.empty()) return;
    const size_t i = static_cast<size_t>(std::clamp(indexPath, 0, static_cast<int>(listPath.size()) - 1));
    const engine::Vec2 a = listPath[i];
    // At the last point b falls back to a, so Min and Max become equal, which update() takes as
    // the sign to begin the boss. On the first segment the limits run from (0, 0) to (60.677, 0).
    const engine::Vec2 b = i + 1 < listPath.size() ? listPath[i + 1] : a;
    cameraManager->Min = {std::max(0.0f, a.x), a.y + kCameraAbovePath};
    cameraManager->Max = {b.x, b.y + kCameraAbovePath};
}

engine::Vec3 Level_3::PositionReborn() {
    const engine::Vec2 c = CameraCentre();
    const engine::Vec2 view = Utils::ScreenSize();
    // He enters 2.5 above the top edge of the view and comes down into it.
    return {RebornX(c, view), c.y + view.y + 2.5f, HeroZ()};
}

float Level_3::RebornX(engine::Vec2 camera, engine::Vec2 view) {
    // The camera's own edges are borders too; only walls standing in the scene count.
    const engine::Camera* main = engine::Camera::main();
    const engine::Node* cameraNode = main ? &main->node() : nullptr;
    const float left = camera.x - view.x + 1;
    float x = camera.x;
    // A wall across the camera's column, the fortress's front at the top of the path, would put
    // him behind it, inside the fortress: he comes down in front of it instead.
    const float reach = camera.x + kRebornClearance;
    // A view this narrow leaves no width for the probe box, so the camera's x stands.
    if (reach <= left) return x;
    const engine::Vec2 centre{(left + reach) * 0.5f, camera.y}, size{reach - left, 2 * view.y};
    for (engine::Collider* c :
         engine::PhysicsWorld::instance().overlapBoxAll(centre, size, 0, engine::Layers::mask({"Border"}))) {
        if (cameraNode && c->node().parent() == cameraNode) continue;
        // The leftmost wall wins, whatever order the colliders come in. With the camera at 100 and
        // a wall starting at 100.2, he comes down at 99.4.
        x = std::min(x, c->bounds().x - kRebornClearance);
    }
    // A wall near the left edge could push him out of sight; this keeps him at least 1 inside the
    // view.
    return std::max(x, left);
}

engine::Vec2 Level_3::RunnerStartPosition() {
    const engine::Vec2 c = CameraCentre();
    const float x = c.x + RunnerSide(engine::Random::range(-1.2f, 1.2f), 1.2f) * Utils::ScreenSize().x;
    return {x, RunnerHeight(listPath, x)};
}

bool Level_3::IsActiveSea(engine::Node& transform) {
    Hero* hero = Hero::Instance();
    return hero && transform.position().x > hero->GunPosition().x - 2;
}

void Level_3::update() {
    if (!cameraManager) return;
    if (_scriptDone) return;
    Hero* hero = Hero::Instance();
    const int last = static_cast<int>(listPath.size()) - 1;
    // At most one segment is gained per frame, so a hero who is several points ahead is caught up
    // with over the following frames.
    if (hero && indexPath < last && listPath[static_cast<size_t>(indexPath) + 1].x < hero->node().position().x) {
        ++indexPath;
        UpdateCamera();
    }
    ReleaseRunnerFire(enemiesManager.get(), cameraManager->node().position().x, kShootX);
    // The Sleep test makes this a single start, and the boss reference is checked because the
    // fortress can be gone. Gates and the enemies manager are switched off before Begin(), so
    // neither is still enabled when the fight starts.
    if (boss && cameraManager->Min == cameraManager->Max && boss->State() == Enemy::StateEnum::Sleep) {
        for (RunnerGate* gate : node().scene()->findComponents<RunnerGate>()) gate->setEnabled(false);
        if (enemiesManager) enemiesManager->setEnabled(false);
        _bossStarted = true;
        boss->Begin();
    }
    // The last segment reached, the fire released and the fight begun: nothing above can happen
    // again (the segment only grows, the fire is never held again, a begun boss never sleeps).
    _scriptDone = _bossStarted && indexPath >= last && !RunnerFireHeld(enemiesManager.get());
}

}  // namespace game
