/*
 * Makes the map component types known to the data loader and connects the map class to the code
 * that builds from it. Two static hooks on TMXMap receive lambdas, through which a map gets its
 * layer objects built and its objects placed. The component definitions then bind scene keys to
 * members: plain keys go straight to a field, custom ones run a reader that checks the value or
 * passes it to a setter. A bad value is reported through the load context.
 */
#include "map/MapRegistry.h"

#include <cstdint>
#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "map/MapPlacement.h"
#include "map/MeshCreator.h"
#include "map/TMXMap.h"

namespace game {

void registerMapComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    TMXMap::layerObjectMaker = [](TMXMap& map, TMXLayer& layer) { return map.BuildLayerObject(layer); };
    TMXMap::objectPlacer = [](TMXMap& map) { MapPlacement::Place(map); };
    using engine::LoadContext;
    using nlohmann::json;
    engine::defineComponent<TMXMap>("TMXMap")
        .field("tileScale", &TMXMap::tileScale)
        .custom("levelText",
                [](TMXMap& map, const json& j, LoadContext& ctx) {
                    // A null leaves the map's level as it was; any other value that is not a
                    // string is an error.
                    if (j.is_null()) return;
                    if (!j.is_string())
                        ctx.fail("TMXMap.levelText must be a map's resource path, got " + engine::excerpt(j));
                    try {
                        map.SetLevelResource(j.get<std::string>());
                    } catch (const MapError& e) {
                        // Passed on through the context, so a broken map is reported like any
                        // other bad scene value.
                        ctx.fail(e.what());
                    }
                })
        .custom("textureForce",
                [](TMXMap& map, const json& j, LoadContext& ctx) {
                    std::shared_ptr<engine::Texture> texture;
                    // Read into a local first, because the map takes its texture through a setter,
                    // not a field.
                    readField(j, texture, ctx);
                    map.SetTextureForce(std::move(texture));
                })
        .field("buildOnLoad", &TMXMap::buildOnLoad)
        .field("placeObjects", &TMXMap::placeObjects)
        // The size fields, for a map whose layers are not built in this scene.
        .field("tileWidth", &TMXMap::tileWidth)
        .field("tileHeight", &TMXMap::tileHeight)
        .field("width", &TMXMap::width)
        .field("height", &TMXMap::height);

    engine::defineComponent<MeshCreator>("MeshCreator")
        .custom("grid",
                [](MeshCreator& m, const json& j, LoadContext& ctx) {
                    if (!j.is_array() || j.size() != 2)
                        ctx.fail("MeshCreator.grid must be [columns, rows], got " + engine::excerpt(j));
                    // A background or water strip: a few hundred cells, never millions.
                    readIntWithin(j[0], m.grid.x, ctx, 0, MeshCreator::kMaxCells);
                    readIntWithin(j[1], m.grid.y, ctx, 0, MeshCreator::kMaxCells);
                    // Each side may reach kMaxCells (65536) alone, so the product can be 65536 *
                    // 65536 = 4294967296, past a 32-bit int; hence the 64-bit multiply. 256 by 256
                    // just fits, 257 by 256 (65792) fails.
                    if (std::int64_t(m.grid.x) * m.grid.y > MeshCreator::kMaxCells)
                        ctx.fail("MeshCreator.grid has " + std::to_string(std::int64_t(m.grid.x) * m.grid.y) +
                                 " cells, more than the " + std::to_string(MeshCreator::kMaxCells) +
                                 " a mesh may have");
                })
        .field("size", &MeshCreator::size)
        .field("material", &MeshCreator::material)
        .field("texture2D", &MeshCreator::texture2D)
        .field("listCrossY", &MeshCreator::listCrossY)
        .field("crossSize", &MeshCreator::crossSize)
        .field("buildOnLoad", &MeshCreator::buildOnLoad);
}

}  // namespace game
