#include "devtools/GalleryLevel.h"

#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/GameTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "hero/Hero.h"

namespace game {

engine::Vec2 GalleryLevel::RunnerStartPosition() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !GameManager::Instance) return kNoRunnerPlace;
    const engine::Vec2 c = camera->node().position().xy();
    const engine::Vec2 half = Utils::ScreenSize();
    const float x = c.x + runnerSide * half.x;
    // Only above ground, so a runner never falls unseen through the bottom of the level.
    engine::Collider* ground =
        engine::PhysicsWorld::instance().overlapBox({x, c.y}, {0.2f, 2 * half.y}, 0, GroundMask());
    if (!ground || !ground->node().compareTag("Ground")) return kNoRunnerPlace;
    // Nor over a tank, whose hull it would land on without ever touching ground.
    if (engine::PhysicsWorld::instance().overlapBox({x, c.y}, {1.0f, 2 * half.y}, 0,
                                                    engine::Layers::mask({LayerName::EnemyBody})))
        return kNoRunnerPlace;
    return {x, c.y + 0.5f * half.y};
}

bool GalleryLevel::IsActiveSea(engine::Node& transform) {
    Hero* hero = Hero::Instance();
    return hero && transform.position().x > hero->GunPosition().x - seaReach;
}

}  // namespace game
