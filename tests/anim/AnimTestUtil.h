#pragma once
// Small scenes for the animation tests: a node with an animator playing a controller given as text,
// and a component that records the clip events reaching the node.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace animtest {

/// Records every message it is bound to, as "name" or "name(arg)".
class Recorder : public engine::Component {
public:
    std::vector<std::string> calls;
    void listen(const std::string& name) {
        bindMessage(name, [this, name](const std::string& arg) {
            calls.push_back(arg.empty() ? name : name + "(" + arg + ")");
        });
    }
    int count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }
};

struct Rig {
    engine::Scene scene{"AnimTest"};
    engine::Node* node = nullptr;
    engine::Animator* animator = nullptr;
    Recorder* recorder = nullptr;

    explicit Rig(const std::string& controllerJson) {
        engine::Scene::setActive(&scene);
        node = scene.createNode("Actor");
        recorder = node->addComponent<Recorder>();
        animator = node->addComponent<engine::Animator>();
        animator->controller = engine::AnimatorController::parse(controllerJson, "test-controller.json");
    }
    ~Rig() { engine::Scene::setActive(nullptr); }

    /// Advances the animator alone by n steps of dt.
    void run(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) animator->advance(dt);
    }
    std::string state(int layer = 0) const { return animator->currentStateName(layer); }
    int frame() const {
        const engine::FrameRef* f = animator->currentFrame();
        return f ? f->index : -1;
    }
};

}  // namespace animtest
