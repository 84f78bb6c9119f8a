// libFuzzer target for a level map's object layers as the game places them: the map is read,
// its colliders and template copies are built into a scene and woken, and the scene runs three
// physics steps. Any bytes must either play so or end in one MapError or DataError naming the
// map; anything else (a crash, a sanitizer report, another exception, a hang) is a finding.
// Built and run by `make fuzz-objects`, seeded with the game's maps and the test maps. An input
// that holds no map element is taken as the insides of a small map (its object groups).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/physics/PhysicsWorld.h"
#include "fuzz/FuzzSupport.h"
#include "map/MapError.h"
#include "map/MapPlacement.h"
#include "map/TMXMap.h"

namespace {

// A 64 x 12 map of 64-pixel tiles, as the game's levels are, around object groups.
std::string aroundGroups(const std::string& groups) {
    return "<map width=\"64\" height=\"12\" tilewidth=\"64\" tileheight=\"64\" infinite=\"0\">"
           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"64\" tileheight=\"64\" tilecount=\"40\" columns=\"8\">"
           "<image source=\"none.png\" width=\"512\" height=\"320\"/></tileset>" +
           groups + "</map>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietLog();
    fuzzsupport::setUpGame();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::Time::reset();
    engine::Scene scene("Fuzz");
    engine::Scene::setActive(&scene);
    engine::Node* node = scene.createNode("Map");
    auto* map = node->addComponent<TMXMap>();
    map->levelText = bytes.find("<map") == std::string::npos ? aroundGroups(bytes) : bytes;
    // A map of the game's content, so that its references must stay in the content folder.
    map->levelFile = engine::contentRoot() / "Maps" / "Fuzz.tmx";
    map->textureForce = TMXTexture{"Fuzz", 512, 320};
    map->maxLayerCells = std::size_t(1) << 16;
    map->buildOnLoad = false;
    bool placed = false;
    try {
        map->Init();
        game::MapPlacement::Place(*map);
        placed = true;
    } catch (const MapError&) {
    } catch (const engine::DataError&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "neither a MapError nor a DataError: %s\n", e.what());
        std::abort();
    }
    if (placed) {
        // What the game does with a level in its first frames: starts, then fixed steps.
        scene.runStarts();
        for (int step = 0; step < 3; ++step) {
            engine::Time::beginFrame();
            engine::Time::setInFixedStep(true);
            scene.runFixedUpdates();
            engine::PhysicsWorld::instance().step();
            engine::Time::setInFixedStep(false);
            scene.runUpdates();
            scene.runLateUpdates();
            scene.removeDestroyed();
        }
    }
    engine::Scene::lastContentError.clear();
    engine::Scene::setActive(nullptr);
    return 0;
}
