// Engine core costs: instantiating a 30-object template, and a frame of updates over many objects.
#include <benchmark/benchmark.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"

using namespace engine;

namespace {
struct Mover : Component {
    ENGINE_COMPONENT(Mover)
    float speed = 1;
    // Not read by update; it gives the template a node reference to fill in.
    Node* target = nullptr;
    void update() override { node().translate({speed * Time::deltaTime(), 0, 0}); }
};

nlohmann::json thirtyObjects() {
    // The extra braces make components a list holding one object. The targets are paths within the
    // template, one down to a grandchild and, in the children, one back up to Root.
    nlohmann::json root = {{"name", "Root"},
                           {"components", {{{"type", "Mover"}, {"speed", 2}, {"target", "Root/C0/G0"}}}}};
    root["children"] = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) {
        nlohmann::json child = {{"name", "C" + std::to_string(i)},
                                {"position", {i, 0, 0}},
                                {"components", {{{"type", "Mover"}, {"target", "Root"}}}}};
        // G0 carries no component, so a copy has 21 Movers: the root, ten children and ten G1.
        child["children"] = {{{"name", "G0"}}, {{"name", "G1"}, {"components", {{{"type", "Mover"}}}}}};
        root["children"].push_back(child);
    }
    return root;  // 1 + 10 + 20 = 31 objects
}
}  // namespace

static void InstantiateTemplate30(benchmark::State& state) {
    // Ties the JSON names to the members; the template's speed and target are set through them.
    defineComponent<Mover>("Mover").field("speed", &Mover::speed).field("target", &Mover::target);
    auto tpl = Template::fromJson(thirtyObjects(), "Prefabs/Bench");
    Scene scene("Bench");
    Scene::setActive(&scene);
    for (auto _ : state) {
        Node* copy = tpl->instantiate();
        benchmark::DoNotOptimize(copy);
        // Removal is timed too, and keeps the scene at the same size for every round.
        scene.destroy(copy);
        scene.removeDestroyed();
    }
    Scene::setActive(nullptr);
}
BENCHMARK(InstantiateTemplate30);

// A scene of many root objects torn down whole (a level left): its time grows with the number of
// objects, not with its square.
static void TearDownScene(benchmark::State& state) {
    defineComponent<Mover>("Mover").field("speed", &Mover::speed).field("target", &Mover::target);
    for (auto _ : state) {
        // Building and starting the objects stays off the clock; only clearing the active scene
        // and destroying it are measured.
        state.PauseTiming();
        auto scene = std::make_unique<Scene>("Bench");
        Scene::setActive(scene.get());
        for (int i = 0; i < state.range(0); ++i) scene->createNode("n")->addComponent<Mover>();
        scene->runStarts();
        state.ResumeTiming();
        Scene::setActive(nullptr);
        scene.reset();
    }
    state.SetComplexityN(state.range(0));
}
// From 10000 to 40000 objects a linear teardown takes four times as long, a quadratic one sixteen
// times.
BENCHMARK(TearDownScene)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

static void UpdateFrame1000(benchmark::State& state) {
    Scene scene("Bench");
    Scene::setActive(&scene);
    for (int i = 0; i < 1000; ++i) scene.createNode("n")->addComponent<Mover>();
    for (auto _ : state) {
        // Comes first, because Mover reads Time::deltaTime() in the updates.
        Time::beginFrame();
        scene.runStarts();
        scene.runUpdates();
        scene.runRoutines();
        scene.runLateUpdates();
        scene.removeDestroyed();
    }
    Scene::setActive(nullptr);
}
BENCHMARK(UpdateFrame1000);

// What one timer reading of --bench costs: a frame takes about six (two more per physics step).
static void WallClockReading(benchmark::State& state) {
    double sum = 0;
    for (auto _ : state) sum += wallSeconds();
    // Using the sum keeps the compiler from dropping the readings.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(WallClockReading);
