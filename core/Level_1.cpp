/*
 * Scripts a level that advances along x, driving its water, bridges, runners and boss hand-over
 * from the hero's and camera's positions. awake() settles the scene references and checks the boss
 * lock, start() finds the two managers, and update() then works from both. Bridges blow piece by
 * piece through a chain of callbacks that runs apart from update().
 */
#include "core/Level_1.h"

#include <algorithm>

#include "core/CameraManager.h"
#include "core/Utils.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "enemies/EnemiesManager.h"
#include "enemies/Explosive.h"
#include "hero/Hero.h"

namespace game {

void Level_1::awake() {
    const std::string file = "Scenes/" + node().scene()->name() + ".json";
    // A level whose map places its set pieces names them: the scene then need not list them.
    if (waterEffect.empty())
        for (const auto& root : node().scene()->roots())
            if (root->name() == "waterEffect") waterEffect.push_back(root.get());
    if (!bridge1) bridge1 = engine::Ref<engine::Node>(node().scene()->findByName("bridge1"));
    if (!bridge2) bridge2 = engine::Ref<engine::Node>(node().scene()->findByName("bridge2"));
    // update() reads waterEffect[0] without a size test and relies on this throw. Bridges are
    // optional, as update() skips an empty reference.
    if (waterEffect.size() < 3) throw engine::DataError(file, "Level_1 needs its three water effects in waterEffect");
    _lock.CheckScene(*node().scene(), "Level_1");
}

void Level_1::start() {
    cameraManager = engine::Ref<CameraManager>(node().scene()->findComponent<CameraManager>());
    enemiesManager = engine::Ref<EnemiesManager>(node().scene()->findComponent<EnemiesManager>());
    // The foot soldiers hold their fire until the camera has come some way.
    HoldRunnerFire(enemiesManager.get());
}

bool Level_1::IsAllowJumpDown(engine::Node& transform, float deltaY) {
    return GroundBelow(transform.position().xy(), deltaY, -Utils::ScreenSize().y);
}

engine::Vec3 Level_1::PositionReborn() {
    const engine::Vec2 c = CameraCentre();
    // Scans from left to right and takes the first column with ground. With a half width of 8, d
    // runs from -6 to 5, keeping him 2 units or more inside the view's edges.
    for (float d = 2 - Utils::ScreenSize().x; d < Utils::ScreenSize().x - 2; d += 1) {
        if (engine::PhysicsWorld::instance().overlapBox({c.x + d, c.y}, {0.1f, 2 * Utils::ScreenSize().y}, 0,
                                                        GroundMask()))
            return {c.x + d, kRebornHeight, HeroZ()};
    }
    // No ground in view: still in at the camera's x, never behind the left wall.
    return {c.x, kRebornHeight, HeroZ()};
}

engine::Vec2 Level_1::RunnerStartPosition() {
    const engine::Vec2 c = CameraCentre();
    const engine::Vec2 half = Utils::ScreenSize();
    // Only the sign of the draw counts. With half.x = 8 the runner enters 12 units from the
    // centre, 4 beyond the edge of the view.
    const float x = c.x + RunnerSide(engine::Random::range(-1.5f, 1.5f), 1.5f) * half.x;
    const std::vector<engine::Collider*> ground = GroundTagged({x, c.y}, {0.1f, 2 * half.y});
    if (ground.empty()) return kNoRunnerPlace;
    return {x, Utils::Random(ground)->node().position().y + 1.28f};
}

bool Level_1::IsActiveSea(engine::Node& transform) {
    Hero* hero = Hero::Instance();
    // There is no limit ahead, only behind: with the gun at x = 30 a rifleman at 28.5 is active
    // and one at 28 is not.
    return hero && transform.position().x > hero->GunPosition().x - 2;
}

// MoveToMax is not cleared when the glide ends, so the cap of 2 lasts through the boss fight.
int Level_1::MaxRunner() { return cameraManager && cameraManager->MoveToMax ? 2 : 20; }

void Level_1::update() {
    Hero* hero = Hero::Instance();
    if (hero) {
        const float heroX = hero->node().position().x;
        // The first effect's active flag tells whether the water is still to be switched off,
        // which spares the loop on later frames.
        if (heroX > kWaterEndX && waterEffect[0] && waterEffect[0]->activeSelf())
            for (const engine::Ref<engine::Node>& water : waterEffect)
                if (water) water->setActive(false);
        // Pointers to the members, so that reset() below empties the member itself and not a copy.
        for (engine::Ref<engine::Node>* bridge : {&bridge1, &bridge2}) {
            engine::Node* b = bridge->get();
            if (!b || b->position().x > heroX) continue;
            bridge->reset();  // each bridge blows once
            BridgeExplosive(*b);
        }
    }
    if (!cameraManager) return;
    ReleaseRunnerFire(enemiesManager.get(), cameraManager->node().position().x, kShootX);
    _lock.Update(*cameraManager);
}

void Level_1::BridgeExplosive(engine::Node& bridge) {
    std::vector<engine::Node*> found = Utils::FindAll(bridge, "Bridge");
    // The chain follows this order, and its two ends become the stumps, so the pieces must run
    // from left to right.
    std::stable_sort(found.begin(), found.end(),
                     [](engine::Node* a, engine::Node* b) { return a->position().x < b->position().x; });
    explodePiece(std::vector<engine::Ref<engine::Node>>(found.begin(), found.end()), 0);
}

// Each explosion's callback starts the next piece, carrying its own copy of the list. The
// references are looked up again at every step because a piece may be destroyed in between.
void Level_1::explodePiece(std::vector<engine::Ref<engine::Node>> pieces, size_t index) {
    if (index >= pieces.size()) return;
    engine::Node* piece = pieces[index].get();
    if (!piece) return;
    // The chain lives on the explosion controllers, so it ends even if this script is gone.
    Explosive::Create(*piece, {0, -0.32f}, {0.64f, 0.32f}, 3, 0.1f, [pieces, index] {
        if (engine::Node* p = pieces[index].get()) {
            const bool first = index == 0, last = index + 1 == pieces.size();
            if (first || last) {
                // Of four pieces, 0 gets sprite 7, 3 gets sprite 1, and 1 and 2 are destroyed. A
                // lone piece counts as the first.
                const size_t stump = first ? 7 : 1;
                const auto sprites = engine::Sprite::loadAll("Images/Games/Level_1/bridge");
                if (auto* renderer = p->getComponent<engine::SpriteRenderer>(); renderer && stump < sprites.size())
                    renderer->sprite = sprites[stump];
            } else {
                p->scene()->destroy(p);
            }
        }
        // Outside the test above, so a piece that vanished during its own explosion does not stop
        // the chain.
        explodePiece(pieces, index + 1);
    });
}

}  // namespace game
