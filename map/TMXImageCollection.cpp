// Image-collection tilesets: each tile of the tileset has an image of its own (Tiled's
// "collection of images": props, sprites, the game's own template pictures). Their tiles are read
// (id and picture). A tile layer drawn from one gets one mesh a picture it uses, each picture
// standing on its cell's lower-left corner at its own size, as Tiled draws them.
#include "map/TMXMap.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "map/TMXAttributes.h"

void TMXMap::ReadImageCollection(const pugi::xml_node& tileset, const std::string& imageBase, const std::string& where,
                                 TMXTileSet& set) {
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
        // A tile may show a part of its image (x, y, width, height on the tile element); a forced
        // stand-in image is shown whole.
        if (textureForce) {
            t.width = t.image.width, t.height = t.image.height;
            set.images.push_back(std::move(t));
            continue;
        }
        t.x = tmx::optionalInt(tile, "x", what + ": tile " + std::to_string(t.id)).value_or(0);
        t.y = tmx::optionalInt(tile, "y", what + ": tile " + std::to_string(t.id)).value_or(0);
        t.width =
            tmx::optionalInt(tile, "width", what + ": tile " + std::to_string(t.id)).value_or(t.image.width - t.x);
        t.height =
            tmx::optionalInt(tile, "height", what + ": tile " + std::to_string(t.id)).value_or(t.image.height - t.y);
        if (t.x < 0 || t.y < 0 || t.width <= 0 || t.height <= 0 || t.x + t.width > t.image.width ||
            t.y + t.height > t.image.height)
            throw std::runtime_error(what + ": tile " + std::to_string(t.id) + "'s part of its image lies outside it");
        set.images.push_back(std::move(t));
    }
    // Ids may leave gaps; a layer's values reach up to the highest id.
    int highest = -1;
    for (const TMXTileSet::TileImage& t : set.images) highest = std::max(highest, t.id);
    set.tileCount = std::max(tmx::optionalInt(tileset, "tilecount", what).value_or(0), highest + 1);
    set.columns = 0;
    if (!textureForce) log("Vao han day");
}

TMXLayer TMXMap::BuildPictureLayer(const std::string& name, const std::vector<std::uint32_t>& data) const {
    const std::uint64_t cells = std::uint64_t(width) * std::uint64_t(height);
    if (data.size() < cells)
        throw MapError(FileName(), "layer '" + name + "' holds fewer tile values than the map has cells");
    TMXLayer layer;
    layer.name = name;
    std::unordered_map<int, int> byId;  // tile id -> index into tileSet.images
    for (std::size_t i = 0; i < tileSet.images.size(); ++i) byId[tileSet.images[i].id] = static_cast<int>(i);
    std::unordered_map<int, std::size_t> meshOf;  // image index -> index into layer.pictures
    const float scale = Scale();
    const float top = static_cast<float>(MapHeight());
    // Column by column, each column top to bottom, as the grid layers' quads.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const std::uint32_t v = data[std::size_t(x) + std::size_t(width) * std::size_t(y)];
            const std::uint32_t tile = v & TileFlip::TileMask;
            if (tile == 0) continue;
            const auto found = byId.find(static_cast<int>(tile - 1));
            if (found == byId.end())
                throw MapError(FileName(), "layer '" + name + "': tile " + std::to_string(v) + " at column " +
                                               std::to_string(x) + ", row " + std::to_string(y) +
                                               " is not one of the image collection '" + tileSet.name + "'s tiles");
            auto [at, added] = meshOf.emplace(found->second, layer.pictures.size());
            if (added) layer.pictures.push_back({found->second, std::make_shared<engine::Mesh>()});
            engine::Mesh& mesh = *layer.pictures[at->second].mesh;
            const TMXTileSet::TileImage& picture = tileSet.images[static_cast<std::size_t>(found->second)];
            // The picture's lower-left corner on the cell's, at the picture's own size.
            const float left = static_cast<float>(std::int64_t(x) * tileWidth) / scale;
            const float bottom = (top - static_cast<float>(std::int64_t(y + 1) * tileHeight)) / scale;
            const float right = left + static_cast<float>(picture.width) / scale;
            const float upper = bottom + static_cast<float>(picture.height) / scale;
            // Its part of the image, origin at the image's lower left.
            const float iw = static_cast<float>(picture.image.width), ih = static_cast<float>(picture.image.height);
            const float u0 = static_cast<float>(picture.x) / iw,
                        u1 = static_cast<float>(picture.x + picture.width) / iw;
            const float v1 = 1 - static_cast<float>(picture.y) / ih,
                        v0 = 1 - static_cast<float>(picture.y + picture.height) / ih;
            const engine::Vec2 part[4] = {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}};
            const int b = static_cast<int>(mesh.vertices.size());
            mesh.vertices.insert(mesh.vertices.end(), {engine::Vec3{left, bottom, 0}, engine::Vec3{left, upper, 0},
                                                       engine::Vec3{right, bottom, 0}, engine::Vec3{right, upper, 0}});
            // The whole picture, the cell's flips applied as on a grid tile.
            static constexpr int kS[4] = {0, 0, 1, 1}, kT[4] = {1, 0, 1, 0};
            for (int k = 0; k < 4; ++k) {
                int s = kS[k], t = kT[k];
                if (v & TileFlip::Vertical) t = 1 - t;
                if (v & TileFlip::Horizontal) s = 1 - s;
                if (v & TileFlip::Diagonal) std::swap(s, t);
                mesh.uv.push_back(part[s * 2 + (1 - t)]);
            }
            mesh.normals.insert(mesh.normals.end(), 4, engine::Vec3{0, 0, -1});
            mesh.triangles.insert(mesh.triangles.end(), {b, b + 2, b + 1, b + 2, b + 3, b + 1});
        }
    return layer;
}
