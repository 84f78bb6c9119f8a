// libFuzzer target for scene and template files: any bytes as a scene (a JSON object with an
// "objects" list) or a template (one object description) must either build, with every component
// of the game awake, or end in one DataError naming the file. Built and run by `make fuzz-scene`,
// seeded with the game's scenes and prefabs.
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietLog();
    fuzzsupport::setUpGame();
    nlohmann::json doc;
    try {
        // As the game reads a content file: too deep or malformed is one DataError.
        doc = engine::parseContentJson(std::string(reinterpret_cast<const char*>(data), size), "Scenes/Fuzz.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    engine::Scene scene("Fuzz");
    engine::Scene::setActive(&scene);
    fuzzsupport::readsOrFails<engine::DataError>("DataError", [&] {
        if (doc.is_object() && doc.contains("objects")) {
            engine::SceneLoader::buildScene(scene, doc, "Scenes/Fuzz.json");
        } else {
            engine::Template::fromJson(doc, "Prefabs/Fuzz")->instantiate();
        }
    });
    engine::Scene::lastContentError.clear();
    engine::Scene::setActive(nullptr);
    return 0;
}
