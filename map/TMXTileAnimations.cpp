// Tiled's animated tiles: a tileset's <tile id="N"><animation><frame tileid="M" duration="ms"/>
// ... list the frames of tile N. Every layer cell of tile N shows the same frame at a time, so
// the animation drives the one corner set those cells share (TMXTileAnimator).
#include "map/TMXMap.h"

#include <pugixml.hpp>

#include <stdexcept>

#include "map/TMXAttributes.h"

void TMXMap::ReadTileAnimations(const pugi::xml_node& tileset, TMXTileSet& set, const std::string& what) {
    set.animations.clear();
    for (pugi::xml_node tile = tileset.child("tile"); tile; tile = tile.next_sibling("tile")) {
        const pugi::xml_node animation = tile.child("animation");
        if (!animation) continue;
        const int id = tmx::requireInt(tile, "id", what + ": a tile");
        const std::string where = what + ": the animation of tile " + std::to_string(id);
        std::vector<TMXTileSet::Frame> frames;
        for (pugi::xml_node f = animation.child("frame"); f; f = f.next_sibling("frame")) {
            TMXTileSet::Frame frame{tmx::requireInt(f, "tileid", where), tmx::requireInt(f, "duration", where)};
            if (frame.tileId < 0 || (set.tileCount > 0 && frame.tileId >= set.tileCount))
                throw std::runtime_error(where + " shows tile " + std::to_string(frame.tileId) +
                                         ", not one of the tileset's " + std::to_string(set.tileCount) + " tiles");
            if (frame.duration < 0) throw std::runtime_error(where + " has a frame of negative duration");
            frames.push_back(frame);
        }
        if (!frames.empty()) set.animations[id] = std::move(frames);
    }
}

void TMXMap::AddTileAnimation(TMXLayer& layer, std::uint32_t corners, std::uint32_t id, std::uint32_t value) const {
    const auto found = tileSet.animations.find(static_cast<int>(id));
    if (found == tileSet.animations.end()) return;
    TMXTileAnimation animation;
    animation.corners = corners;
    for (const TMXTileSet::Frame& f : found->second) {
        // The cell's flips turn every frame alike.
        animation.frames.push_back(tileSet.GetUV(f.tileId, value));
        animation.durations.push_back(f.duration);
    }
    layer.animations.push_back(std::move(animation));
}
