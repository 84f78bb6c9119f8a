/*
 * Fills the Sandbox scene with moving bodies as a load to measure. The registered scene loads
 * Sandbox's content, then adds one node carrying the component. Its start scatters crates and
 * pickups once, while its update replaces shots that have gone, so the number in flight holds
 * steady through a run. Positions and speeds come from the engine's random source, so the order of
 * the draws is part of what a seed reproduces.
 */
#include "devtools/BenchCrowd.h"

#include <algorithm>

#include "core/Prefabs.h"
#include "engine/app/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ContentRoot.h"
#include "hero/HeroBullet.h"
#include "hero/PowerUpAttive.h"

namespace game {
namespace {
constexpr float kCrateSize = 0.46f;
constexpr float kLeft = 0.5f, kRight = 30.0f;  // the stretch of the Sandbox with ground under it
}  // namespace

void BenchCrowd::dropCrate(float x, float y) {
    engine::Node* crate = node().scene()->createNode("Crate");
    crate->setTag("Ground");
    crate->setLayer(engine::Layers::nameToLayer("Ground"));
    crate->setPosition({x, y, 0.6f});
    crate->setLocalScale({0.5f, 0.5f, 1});
    auto* sprite = crate->addComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::loadResource("Images/Games/Effects/PowerUp:1");
    crate->addComponent<engine::Body>();
    // Doubled to cancel the node's 0.5 scale: 0.46 * 2 = 0.92 in local units, 0.46 in the world.
    crate->addComponent<engine::BoxCollider>()->setSize({kCrateSize * 2, kCrateSize * 2});
}

void BenchCrowd::fireShot() {
    auto shot = Prefabs::Load("Hero/BulletN");
    engine::Camera* camera = engine::Camera::main();
    if (!shot || !camera) return;
    const engine::Vec2 centre = camera->node().position().xy();
    // One draw settles both side and direction: 0.3 starts the shot 6 units left of the camera
    // with a positive x speed, 0.7 starts it 6 units right with a negative one, so either crosses
    // the view.
    const bool fromLeft = engine::Random::value() < 0.5f;
    const engine::Vec3 at{centre.x + (fromLeft ? -6.0f : 6.0f), centre.y + engine::Random::range(-3.0f, 3.0f), 0.2f};
    engine::Node* n = shot->instantiate(at);
    if (auto* bullet = n->getComponent<HeroBullet>())
        bullet->velocity = {(fromLeft ? 1.0f : -1.0f) * engine::Random::range(4.0f, 9.0f),
                            engine::Random::range(-1.0f, 1.0f)};
    // Held as a Ref because the shot's node can be destroyed while it is still listed here.
    _shotsInFlight.emplace_back(n);
}

void BenchCrowd::start() {
    for (int i = 0; i < crates; ++i) {
        // Height first, as x86-64 evaluated the call's arguments; ARM evaluates them the other way.
        const float y = engine::Random::range(0.5f, 9.0f), x = engine::Random::range(kLeft, kRight);
        dropCrate(x, y);
    }
    auto pickup = Prefabs::Load("PowerUp/PowerUpActive");
    // Without the prefab the loop ends at once, leaving a crowd of crates and shots.
    for (int i = 0; pickup && i < pickups; ++i) {
        // Braces evaluate left to right, so x is drawn before y on every platform.
        engine::Node* n =
            pickup->instantiate({engine::Random::range(kLeft, kRight), engine::Random::range(1.0f, 6.0f), 0.4f});
        if (auto* p = n->getComponent<PowerUpAttive>())
            p->speed = {engine::Random::range(-2.0f, 2.0f), engine::Random::range(2.0f, 7.0f)};
    }
}

void BenchCrowd::update() {
    // Prune before counting, or dead shots would still fill places and no new ones would be fired.
    std::erase_if(_shotsInFlight, [](const engine::Ref<engine::Node>& n) { return !n.get() || n->isDestroyed(); });
    while (int(_shotsInFlight.size()) < shots) fireShot();
}

void registerBenchCrowd() {
    engine::defineComponent<BenchCrowd>("BenchCrowd")
        .field("crates", &BenchCrowd::crates)
        .field("pickups", &BenchCrowd::pickups)
        .field("shots", &BenchCrowd::shots);
    engine::Engine::registerScene("BenchCrowd", [](engine::Scene& scene) {
        const auto sandbox = engine::findContentFile("Scenes/Sandbox", {".json"});
        if (sandbox.empty())
            throw engine::DataError("Scenes/Sandbox.json", "the crowd scene is built on it, and it is missing");
        engine::SceneLoader::loadScene(scene, sandbox.string());
        scene.createNode("Crowd")->addComponent<BenchCrowd>();
    });
}

}  // namespace game
