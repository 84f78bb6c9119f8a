/*
 * Scripts a level whose progress is measured by the camera's height. start() finds the two
 * managers and has the runners' fire held; update() then passes the camera's y to the fire release
 * and to the boss lock. The placement queries keep no state of their own: each call reads the
 * camera, the view size and the ground colliders afresh.
 */
#include "core/Level_2.h"

#include <algorithm>

#include "core/CameraManager.h"
#include "core/Utils.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "enemies/EnemiesManager.h"
#include "hero/Hero.h"

namespace game {

void Level_2::awake() { _lock.CheckScene(*node().scene(), "Level_2"); }

void Level_2::start() {
    cameraManager = engine::Ref<CameraManager>(node().scene()->findComponent<CameraManager>());
    enemiesManager = engine::Ref<EnemiesManager>(node().scene()->findComponent<EnemiesManager>());
    HoldRunnerFire(enemiesManager.get());
}

bool Level_2::IsAllowJumpDown(engine::Node& transform, float deltaY) {
    // Only what is in view counts: the bottom of the view is the bottom of the climb.
    return GroundBelow(transform.position().xy(), deltaY, CameraCentre().y - Utils::ScreenSize().y);
}

engine::Vec3 Level_2::PositionReborn() {
    const engine::Vec2 c = CameraCentre();
    // Columns are tried one unit apart from 2 inside the right edge towards the left, so the
    // rightmost one with ground wins. The strip reaches 0.8 of a half-height above and below the
    // camera, which leaves out ground near the view's top and bottom edges.
    for (float x = c.x + Utils::ScreenSize().x - 2; x > c.x - Utils::ScreenSize().x + 2; x -= 1) {
        std::vector<engine::Collider*> ground = engine::PhysicsWorld::instance().overlapBoxAll(
            {x, c.y}, {0.1f, 1.6f * Utils::ScreenSize().y}, 0, GroundMask());
        if (ground.empty()) continue;
        const auto lowest = std::min_element(
            ground.begin(), ground.end(),
            [](engine::Collider* a, engine::Collider* b) { return a->node().position().y < b->node().position().y; });
        return {x, (*lowest)->node().position().y + 1.4f, HeroZ()};
    }
    // No ground in view: in at the camera, never far below a camera that only rises.
    return {c.x, c.y, HeroZ()};
}

engine::Vec2 Level_2::RunnerStartPosition() {
    const engine::Vec2 c = CameraCentre();
    const engine::Vec2 half = Utils::ScreenSize();
    const float x = c.x + RunnerSide(engine::Random::range(-1.5f, 1.5f), 1.1f) * half.x;
    std::vector<engine::Collider*> ground = GroundTagged({x, c.y}, {0.1f, 2 * half.y});
    // The limits apply to the ledge's local height, while the place returned is built from its
    // world height.
    std::erase_if(ground, [](engine::Collider* g) {
        const float y = g->node().localPosition().y;
        return y < kRunnerGroundLow || y > kRunnerGroundHigh;
    });
    if (ground.empty()) return kNoRunnerPlace;
    return {x, Utils::Random(ground)->node().position().y + 1.28f};
}

bool Level_2::IsActiveSea(engine::Node& transform) {
    Hero* hero = Hero::Instance();
    // Without a hero the answer is false; with one, the node must lie more than 1 below his gun.
    return hero && transform.position().y < hero->GunPosition().y - 1;
}

void Level_2::update() {
    if (!cameraManager) return;
    ReleaseRunnerFire(enemiesManager.get(), cameraManager->node().position().y, kShootY);
    _lock.Update(*cameraManager);
}

}  // namespace game
