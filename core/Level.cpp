/*
 * Holds the look-ups and runner-fire switches that level scripts share. Camera, game manager and
 * hero are fetched afresh on each call, with zeros standing in for an absent one, so nothing here
 * keeps a pointer between scenes.
 */
#include "core/Level.h"

#include "core/GameManager.h"
#include "core/GameTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "enemies/EnemiesManager.h"
#include "hero/Hero.h"

namespace game {

engine::Vec2 Level::CameraCentre() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->node().position().xy() : engine::Vec2{};
}

uint32_t Level::GroundMask() { return GameManager::Instance ? GameManager::Instance->GroundMask : 0u; }

float Level::HeroZ() { return Hero::Instance() ? Hero::Instance()->node().position().z : 0.0f; }

bool Level::GroundBelow(engine::Vec2 p, float deltaY, float bottom) {
    const float top = p.y - deltaY;
    const float height = top - bottom;
    // A box turned upside down would reach up into the hero's own platform.
    if (height <= 0) return false;
    // With p.y = 1, deltaY = 0.5 and bottom = -5 the box spans y from -5 to 0.5: height 5.5,
    // centred at -2.25.
    return engine::PhysicsWorld::instance().overlapsBox({p.x, bottom + height * 0.5f}, {0.6f, height}, 0, GroundMask());
}

namespace {
// The first-shot delay that means "holding fire".
constexpr float kHeldFireTime = 2000;
}  // namespace

void Level::HoldRunnerFire(EnemiesManager* enemies) {
    if (enemies) enemies->RunnerFireTime = kHeldFireTime;
}

void Level::ReleaseRunnerFire(EnemiesManager* enemies, float cameraAlong, float line) {
    // The delay itself is the held flag. The exact float compare works because the same constant
    // was stored, and any other delay counts as released and is left alone.
    if (enemies && cameraAlong > line && enemies->RunnerFireTime == kHeldFireTime) {
        enemies->RunnerFireTime = 5;
        enemies->RunnerFireDelta = 4;
    }
}

bool Level::RunnerFireHeld(const EnemiesManager* enemies) {
    return enemies && enemies->RunnerFireTime == kHeldFireTime;
}

std::vector<engine::Collider*> Level::GroundTagged(engine::Vec2 centre, engine::Vec2 size) {
    std::vector<engine::Collider*> found =
        engine::PhysicsWorld::instance().overlapBoxAll(centre, size, 0, GroundMask());
    std::erase_if(found, [](engine::Collider* c) { return !c->node().compareTag(TagName::Ground); });
    return found;
}

}  // namespace game
