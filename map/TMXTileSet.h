#pragma once
// The map's tileset: tile size, grid and the texture the tiles are cut from.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

/// A tileset texture as far as meshes need it: where it comes from and its size in pixels.
struct TMXTexture {
    std::string source;  ///< resource path (under the content root) or file the image resolved to
    int width = 0, height = 0;
};

/// How a tile value's three high bits turn the tile (Tiled's flags).
struct TileFlip {
    static constexpr std::uint32_t Horizontal = 0x80000000u;
    static constexpr std::uint32_t Vertical = 0x40000000u;
    static constexpr std::uint32_t Diagonal = 0x20000000u;
    static constexpr std::uint32_t HexRotation = 0x10000000u;  ///< hexagonal maps only; ignored
    static constexpr std::uint32_t TileMask = 0x0FFFFFFFu;
};

struct TMXTileSet {
    std::string name;
    int tileWidth = 0, tileHeight = 0;
    int tileCount = 0, columns = 0;
    TMXTexture texture2D;
    /// One frame of an animated tile: the tile shown and for how long (milliseconds).
    struct Frame {
        int tileId = 0;
        int duration = 0;
    };
    /// An image collection's tiles: each tile its own picture (Tiled's "collection of images").
    struct TileImage {
        int id = 0;
        TMXTexture image;
        /// The part of the image the tile shows, in image pixels from its top-left (Tiled 1.9's
        /// sub-rectangles); the whole image when the file gives none.
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// Empty for a tileset cut from one image.
    std::vector<TileImage> images;
    bool IsCollection() const { return !images.empty(); }
    /// Tiled's tile animations, by the animated tile's id.
    std::unordered_map<int, std::vector<Frame>> animations;
    /// The loaded image behind texture2D, once a scene needs its pixels (layer materials, sprites).
    std::shared_ptr<engine::Texture> texture;

    /// texture, or the image at texture2D.source loaded now (nullptr, after the loader's error
    /// naming the path, when there is none).
    std::shared_ptr<engine::Texture> Texture() const;

    /// Pixel rectangle of tile id in the texture, measured from its bottom edge (Rect: lower-left x, y).
    engine::Rect GetSource(int id) const;
    /// Texture coordinates of tile id, half a texel inside the rectangle; corners in the order
    /// bottom-left, top-left, bottom-right, top-right.
    std::array<engine::Vec2, 4> GetUV(int id) const;
    /// GetUV of a tile value's tile, with its flip bits applied to the corners.
    std::array<engine::Vec2, 4> GetUV(int id, std::uint32_t flipBits) const;
    /// A sprite of tile id cut from the texture at GetSource(id), its pivot at the lower-left
    /// corner; nullptr when the texture cannot be loaded.
    std::shared_ptr<engine::Sprite> GetSprite(int id, float pixelsPerUnit = 100) const;
};
