#include "devtools/MapWatch.h"

#include <exception>
#include <string>

#include "core/GameManager.h"
#include "core/Level.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Body.h"
#include "engine/render/Texture.h"
#include "engine/ui/Notice.h"
#include "hero/Hero.h"
#include "map/TMXMap.h"

namespace fs = std::filesystem;

namespace game {

MapWatcher::Stamp MapWatcher::stampOf(const fs::path& file) {
    std::error_code ec;
    Stamp s;
    s.time = fs::last_write_time(file, ec);
    if (ec) return {};
    s.size = fs::file_size(file, ec);
    return s;
}

void MapWatcher::update() {
    if (++_frames % kCheckFrames != 0) return;
    for (TMXMap* map : node().scene()->findComponents<TMXMap>()) {
        if (map->levelFile.empty() || map->UsedFiles().empty()) continue;
        std::vector<Stamp> now;
        for (const fs::path& file : map->UsedFiles()) now.push_back(stampOf(file));
        auto [at, first] = _seen.emplace(map, now);
        if (first || at->second == now) continue;
        // A changed picture: every image loads afresh (the cache would hand out the old one).
        for (std::size_t i = 0; i < now.size() && i < at->second.size(); ++i)
            if (!(now[i] == at->second[i]) && map->UsedFiles()[i].extension() != ".tmx" &&
                map->UsedFiles()[i].extension() != ".tx" && map->UsedFiles()[i].extension() != ".tsx")
                engine::Texture::clearCache();
        Reload(*map);
        // What the new read used (a template added or dropped), as it is now; a failed read is
        // looked at again only when the files change again.
        at->second.clear();
        for (const fs::path& file : map->UsedFiles()) at->second.push_back(stampOf(file));
    }
}

bool MapWatcher::Reload(TMXMap& map) {
    const std::string file = map.FileName();
    // Read first, apart from the scene: a broken save must not cost the running level its map.
    try {
        TMXMap probe;
        probe.tileScale = map.tileScale;
        probe.textureForce = map.textureForce;
        probe.maxLayerCells = map.maxLayerCells;
        probe.SetLevelFile(map.levelFile);
        probe.Read();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("--watch: ") + e.what());
        engine::Notice::show(e.what());
        return false;
    }
    engine::Scene& scene = *map.node().scene();
    // The old build: the layer objects and colliders under the map, and the placed things.
    for (int i = map.node().childCount(); i-- > 0;) scene.destroy(map.node().child(i));
    for (engine::Ref<engine::Node>& placed : map.placedObjects)
        if (engine::Node* n = placed.get()) scene.destroy(n);
    map.placedObjects.clear();
    try {
        map.SetLevelFile(map.levelFile);
        map.Init();
        if (map.placeObjects && TMXMap::objectPlacer) TMXMap::objectPlacer(map);
    } catch (const std::exception& e) {
        // Placement is checked whole before anything is made, so this leaves the map bare.
        engine::Log::error(std::string("--watch: ") + e.what());
        engine::Notice::show(e.what());
        return false;
    }
    if (map.placeObjects) {
        // Back on the ground the new map has where he is.
        if (Hero* hero = Hero::Instance(); hero && GameManager::Instance && GameManager::Instance->Level) {
            hero->node().setPosition(GameManager::Instance->Level->PositionReborn());
            if (engine::Body* body = hero->Rigid2D()) body->setVelocity({0, 0});
        }
    }
    engine::Log::info("--watch: rebuilt " + file);
    engine::Notice::show("Reloaded " + fs::path(file).filename().string());
    return true;
}

void registerMapWatch() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::defineComponent<MapWatcher>("MapWatcher");
    engine::Engine::addFlag({"--watch", "",
                             "while a level runs, saving its map in Tiled (or a template or tileset it uses) rebuilds "
                             "the level from the new file within a second (developers)",
                             [](const std::string&) -> std::string {
                                 MapWatcher::Enabled = true;
                                 return "";
                             }});
}

}  // namespace game
