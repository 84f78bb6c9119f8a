#pragma once
// Builds a one-object scene from JSON and hands back the content error its load reported.
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Layers.h"
#include "engine/resources/ContentRoot.h"
#include "tests/support/SceneFixture.h"

namespace enemytest {

/// The error from loading a scene "Scenes/Test.json" holding just object; empty when it loads.
inline std::string loadError(const nlohmann::json& object) {
    game::registerGame();
    engine::Layers::loadFile(engine::findContentFile("Settings/Layers", {".json"}).string());
    SceneFixture f;
    engine::Scene::lastContentError.clear();
    std::string error;
    try {
        engine::SceneLoader::buildScene(f.scene, {{"objects", nlohmann::json::array({object})}}, "Scenes/Test.json");
        error = engine::Scene::lastContentError;
    } catch (const engine::DataError& e) {
        error = e.what();  // a field refused as it is read
    }
    engine::Scene::lastContentError.clear();
    return error;
}

}  // namespace enemytest
