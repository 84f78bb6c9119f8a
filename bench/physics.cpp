// Physics figures: stepping a pile of falling crates, and the overlap-box probes enemies make
// every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

/// A ground strip and `count` dynamic boxes in a grid above it.
std::unique_ptr<Scene> cratePile(int count) {
    // World and layers are cleared before the new scene is filled, so each pile starts from the
    // same state.
    PhysicsWorld::instance().reset();
    Layers::reset();
    auto scene = std::make_unique<Scene>("bench");
    Scene::setActive(scene.get());
    Node* ground = scene->createNode("Ground");
    ground->addComponent<BoxCollider>()->setSize({200, 1});
    for (int i = 0; i < count; ++i) {
        Node* n = scene->createNode("Crate");
        // Fifty crates a row: crate 120 goes to x = 20 x 1.5 - 37.5 = -7.5 and y = 1 + 2 x 1.2 =
        // 3.4. Both spacings exceed the 0.8 crate size, so the crates start without touching.
        n->setPosition({static_cast<float>(i % 50) * 1.5f - 37.5f, 1.0f + static_cast<float>(i / 50) * 1.2f, 0});
        n->addComponent<Body>();
        n->addComponent<BoxCollider>()->setSize({0.8f, 0.8f});
    }
    return scene;
}

void BM_Step500Crates(benchmark::State& state) {
    auto scene = cratePile(500);
    int steps = 0;
    for (auto _ : state) {
        PhysicsWorld::instance().step();
        // Keep them falling: a pile at rest would only measure sleeping bodies.
        if (++steps % 150 == 0) {
            // Building the new pile is kept out of the measured time.
            state.PauseTiming();
            scene = cratePile(500);
            state.ResumeTiming();
        }
    }
    // Read while the scene still exists, as the lines below empty the world.
    state.counters["bodies"] = static_cast<double>(PhysicsWorld::instance().bodyCount());
    scene.reset();
    PhysicsWorld::instance().reset();
}
BENCHMARK(BM_Step500Crates)->Unit(benchmark::kMicrosecond);

void BM_1000OverlapBoxes(benchmark::State& state) {
    auto scene = cratePile(500);
    // Lets the crates fall for 60 steps, untimed, before probing.
    for (int i = 0; i < 60; ++i) PhysicsWorld::instance().step();
    auto& world = PhysicsWorld::instance();
    size_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Ten rows of 100 probes: number 345 lies at x = 45 x 0.8 - 40 = -4 and y = 3 x 0.6 =
            // 1.8.
            const Vec2 at{static_cast<float>(i % 100) * 0.8f - 40.0f, static_cast<float>(i / 100) * 0.6f};
            found += world.overlapBox(at, {0.78f, 0.05f}, 0, kAllLayers) != nullptr;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * 1000);
    scene.reset();
    PhysicsWorld::instance().reset();
}
BENCHMARK(BM_1000OverlapBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace
