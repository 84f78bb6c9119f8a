#pragma once
// Level scenes built in code around one level script, and the three boss arenas, run headless
// through the engine with the hero.
#include "tests/enemies/EnemyFixture.h"

#include <nlohmann/json.hpp>
#include <string>

#include "bosses/Boss.h"
#include "core/GamePlay.h"
#include "core/Level.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"

namespace bosstest {

class BossScene : public enemytest::EnemyScene {
protected:
    /// Registers a level scene made of the camera (at camera, limits min and max), the game
    /// manager with the level script's component description, the hero and the level canvas.
    static void levelScene(const std::string& name, const nlohmann::json& level, engine::Vec2 camera, engine::Vec2 min,
                           engine::Vec2 max, const nlohmann::json& extra = nlohmann::json::array()) {
        nlohmann::json objects = nlohmann::json::array();
        objects.push_back({{"name", "Main Camera"},
                           {"tag", "MainCamera"},
                           {"position", {camera.x, camera.y, -10}},
                           {"components",
                            {{{"type", "Camera"}, {"orthographicSize", 3.6}},
                             {{"type", "CameraManager"}, {"Min", {min.x, min.y}}, {"Max", {max.x, max.y}}}}}});
        // The scene's own objects first, as a level's map comes before its script.
        for (auto& o : extra) objects.push_back(o);
        objects.push_back({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}, level}}});
        objects.push_back({{"template", "Prefabs/Hero/Hero"}, {"name", "Hero"}, {"position", {camera.x, camera.y, 0}}});
        objects.push_back({{"template", "Prefabs/UI/LevelCanvas"}, {"name", "LevelCanvas"}});
        const nlohmann::json doc = {{"objects", objects}};
        engine::Engine::registerScene(name, [doc, name](engine::Scene& scene) {
            engine::SceneLoader::buildScene(scene, doc, "Scenes/" + name + ".json");
        });
    }
    /// Three water effects, as the first level's script needs.
    static nlohmann::json waterEffects() {
        nlohmann::json out = nlohmann::json::array();
        for (int i = 0; i < 3; ++i) out.push_back({{"name", "Water" + std::to_string(i)}});
        return out;
    }
    static nlohmann::json level1() { return {{"type", "Level_1"}, {"waterEffect", {"Water0", "Water1", "Water2"}}}; }

    /// A ground box (layer and tag "Ground") of size at centre, made now.
    engine::Node* ground(engine::Vec2 centre, engine::Vec2 size, const char* tag = "Ground") {
        engine::Node* n = engine::Scene::active()->createNode("TestGround");
        n->setTag(tag);
        n->setLayer(engine::Layers::nameToLayer("Ground"));
        n->setPosition({centre.x, centre.y, 0});
        n->addComponent<engine::BoxCollider>()->setSize(size);
        return n;
    }
    /// Removes every box made by ground() and lets the removal take effect.
    void clearGround() {
        for (auto& root : engine::Scene::active()->roots())
            if (root->name() == "TestGround") engine::Scene::active()->destroy(root.get());
        frames(1);
    }
    game::Level* level() const { return game::GameManager::Instance ? game::GameManager::Instance->Level : nullptr; }
    game::Boss* boss() const { return engine::Scene::active()->findComponent<game::Boss>(); }
    bool clear() const { return game::GamePlay::Instance && game::GamePlay::Instance->IsClear(); }
    /// Frames run until pred holds, or -1 past limit.
    template <class P>
    int framesUntil(P pred, int limit = 900) {
        for (int i = 0; i <= limit; ++i) {
            if (pred()) return i;
            frames(1);
        }
        return -1;
    }
};

}  // namespace bosstest
