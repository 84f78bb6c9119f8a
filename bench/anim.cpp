// One frame of animation for a busy level: 200 animated nodes, each a runner-like controller with
// a looping run clip carrying an event, a bool-driven transition and two layers.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"

namespace {

// One pass of Run lasts 6 x 0.08 = 0.48 s at speed 1 and carries the Step event on frame 3. The
// parameter fire moves Body between Run and Fire, while Air has a single state and no transitions.
const char* kRunner = R"({
  "sheet": "Images/Games/Enemies/runner",
  "parameters": {"grounded": {"type": "bool", "default": true}, "fire": "bool", "death": "trigger"},
  "clips": {
    "Run": {"frames": [0, 1, 2, 3, 4, 5], "frameTime": 0.08, "events": [{"frame": 3, "call": "Step"}]},
    "Fire": {"frames": [6, 7], "frameTime": 0.1, "events": [{"frame": 1, "call": "Fire"}]},
    "Fall": {"frames": [8], "frameTime": 0.1},
    "Death": {"frames": [9, 10, 11], "frameTime": 0.1, "loop": false}
  },
  "layers": [
    {"name": "Body", "states": [{"name": "Run"}, {"name": "Fire"}, {"name": "Fall"}, {"name": "Death"}],
     "transitions": [
       {"from": "*", "to": "Death", "when": "death"},
       {"from": "Run", "to": "Fire", "when": "fire"}, {"from": "Fire", "to": "Run", "when": "!fire"},
       {"from": "Run", "to": "Fall", "when": "!grounded"}, {"from": "Fall", "to": "Run", "when": "grounded"}]},
    {"name": "Air", "weight": 0, "states": [{"name": "Fall"}]}
  ]
})";

// Does nothing itself; it gives each node a component on which the Step message can be bound.
class Listener : public engine::Component {};

void BM_Animate200Nodes(benchmark::State& state) {
    engine::Scene scene("Bench");
    engine::Scene::setActive(&scene);
    auto controller = engine::AnimatorController::parse(kRunner, "bench-runner.json");
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        engine::Node* n = scene.createNode("Runner" + std::to_string(i));
        n->addComponent<Listener>()->bindMessage("Step", [](const std::string&) {});
        auto* a = n->addComponent<engine::Animator>();
        a->controller = controller;
        a->speed = 0.8f + 0.001f * static_cast<float>(i);  // out of step with each other
        animators.push_back(a);
    }
    long frame = 0;
    // Frame 3 sets animators 3, 13 and so on up to 193, so ten frames reach all 200. The value is
    // true for frames 0 to 29 and false for 30 to 59, which gives each animator a new value every
    // half second of animation time.
    for (auto _ : state) {
        // Some game code flips parameters every frame, as runners do.
        for (size_t i = static_cast<size_t>(frame % 10); i < animators.size(); i += 10)
            animators[i]->setBool("fire", (frame / 30) % 2 == 0);
        // The step is fixed, so the animation work does not depend on how fast the machine runs.
        engine::AnimationSystem::advanceAnimators(scene, 1.f / 60);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * 200);
    // The scene is a local, so the active pointer is cleared before it goes.
    engine::Scene::setActive(nullptr);
}
BENCHMARK(BM_Animate200Nodes);

}  // namespace
