#include "map/TMXTileSet.h"

#include <utility>

engine::Rect TMXTileSet::GetSource(int id) const {
    // The grid holds columns x rows tiles without margin or spacing; rows count from the image's
    // top, the rectangle from its bottom. 64-bit products keep huge ids from overflowing.
    const std::int64_t c = columns > 0 ? id % columns : 0;
    const std::int64_t r = columns > 0 ? id / columns : 0;
    const std::int64_t rows = columns > 0 ? tileCount / columns : 0;
    return {static_cast<float>(c * tileWidth), static_cast<float>((rows - 1 - r) * tileHeight),
            static_cast<float>(tileWidth), static_cast<float>(tileHeight)};
}

std::array<engine::Vec2, 4> TMXTileSet::GetUV(int id) const {
    const engine::Rect s = GetSource(id);
    const float w = static_cast<float>(texture2D.width), h = static_cast<float>(texture2D.height);
    const float u0 = (s.x + 0.5f) / w, u1 = (s.x + s.w - 0.5f) / w;
    const float v0 = (s.y + 0.5f) / h, v1 = (s.y + s.h - 0.5f) / h;
    return {engine::Vec2{u0, v0}, engine::Vec2{u0, v1}, engine::Vec2{u1, v0}, engine::Vec2{u1, v1}};
}

std::array<engine::Vec2, 4> TMXTileSet::GetUV(int id, std::uint32_t flipBits) const {
    const std::array<engine::Vec2, 4> uv = GetUV(id);
    if ((flipBits & (TileFlip::Horizontal | TileFlip::Vertical | TileFlip::Diagonal)) == 0) return uv;
    // Each quad corner as (s, t) in the tile image, s rightwards and t downwards. Tiled flips the
    // tile diagonally first, then horizontally, then vertically; the corner sampled for a shown
    // corner undoes them in reverse order.
    static constexpr int kS[4] = {0, 0, 1, 1}, kT[4] = {1, 0, 1, 0};
    std::array<engine::Vec2, 4> out;
    for (int k = 0; k < 4; ++k) {
        int s = kS[k], t = kT[k];
        if (flipBits & TileFlip::Vertical) t = 1 - t;
        if (flipBits & TileFlip::Horizontal) s = 1 - s;
        if (flipBits & TileFlip::Diagonal) std::swap(s, t);
        out[static_cast<std::size_t>(k)] = uv[static_cast<std::size_t>(s * 2 + (1 - t))];
    }
    return out;
}
