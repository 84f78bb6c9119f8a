#pragma once
// A scene stepped frame by frame in the engine's order, without a window or the other subsystems.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

struct SceneFixture {
    engine::Scene scene{"Test"};
    SceneFixture() {
        engine::Time::reset();
        engine::Log::clear();
        engine::Log::setPrintLevel(engine::Log::Level::Error);
        engine::Scene::setActive(&scene);
    }
    ~SceneFixture() { engine::Scene::setActive(nullptr); }
    void frame() {
        engine::Time::beginFrame();
        scene.runStarts();
        scene.runUpdates();
        scene.runRoutines();
        scene.runLateUpdates();
        scene.removeDestroyed();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};
