#include "devtools/SandboxLevel.h"

#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "hero/Hero.h"

namespace game {
namespace {
uint32_t groundMask() { return GameManager::Instance ? GameManager::Instance->GroundMask : 0u; }
engine::Vec2 cameraCentre() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->node().position().xy() : engine::Vec2{};
}
}  // namespace

bool SandboxLevel::IsAllowJumpDown(engine::Node& transform, float deltaY) {
    // Something to land on between deltaY under the feet and the bottom of the view.
    const engine::Vec2 p = transform.position().xy();
    const float bottom = cameraCentre().y - Utils::ScreenSize().y;
    const float top = p.y - deltaY;
    if (top <= bottom) return false;
    const float height = top - bottom;
    return engine::PhysicsWorld::instance().overlapsBox({p.x, bottom + height * 0.5f}, {0.6f, height}, 0, groundMask());
}

engine::Vec3 SandboxLevel::PositionReborn() {
    const engine::Vec2 c = cameraCentre();
    const engine::Vec2 half = Utils::ScreenSize();
    const float z = Hero::Instance() ? Hero::Instance()->node().position().z : 0.0f;
    // The first column with ground, left to right, then in from above the view.
    for (float d = 2 - half.x; d < half.x - 2; d += 1) {
        if (engine::PhysicsWorld::instance().overlapBox({c.x + d, c.y}, {0.1f, 2 * half.y}, 0, groundMask()))
            return {c.x + d, c.y + half.y - rebornDrop, z};
    }
    return {c.x, c.y + half.y - rebornDrop, z};
}

}  // namespace game
