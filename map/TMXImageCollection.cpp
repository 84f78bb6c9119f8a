// Image-collection tilesets: each tile of the tileset has an image of its own (Tiled's
// "collection of images": props, sprites, the game's own template pictures). Their tiles are read
// (id and picture); a tile layer drawn from one is left empty with a warning, since a layer's mesh
// draws from a single image. Tile objects and templates need only the tiles' ids.
#include "map/TMXMap.h"

#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>

#include "map/TMXAttributes.h"

void TMXMap::ReadImageCollection(const pugi::xml_node& tileset, const std::filesystem::path& imageBase,
                                 const std::string& where, TMXTileSet& set) {
    const std::string what = "tileset '" + set.name + "'";
    for (pugi::xml_node tile = tileset.child("tile"); tile; tile = tile.next_sibling("tile")) {
        if (!tile.child("image")) continue;
        TMXTileSet::TileImage t;
        t.id = tmx::requireInt(tile, "id", what + ": a tile");
        if (t.id < 0) throw std::runtime_error(what + ": tile id " + std::to_string(t.id) + " is negative");
        if (textureForce) {
            t.image = *textureForce;  // a tool's stand-in size; no image is looked at
        } else {
            const pugi::xml_node image = tile.child("image");
            const int w = image.attribute("width").as_int(0), h = image.attribute("height").as_int(0);
            t.image = resolveTexture(tile, imageBase, where);
            if (w > 0 && h > 0) t.image.width = w, t.image.height = h;
        }
        set.images.push_back(std::move(t));
    }
    // Ids may leave gaps; a layer's values reach up to the highest id.
    int highest = -1;
    for (const TMXTileSet::TileImage& t : set.images) highest = std::max(highest, t.id);
    set.tileCount = std::max(tmx::optionalInt(tileset, "tilecount", what).value_or(0), highest + 1);
    set.columns = 0;
    if (!textureForce) log("Vao han day");
}
