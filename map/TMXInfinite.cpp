// Infinite maps: Tiled keeps each tile layer of an infinite map as chunks at any tile position,
// negative ones included. The game reads such a map as the rectangle that holds every chunk of
// every layer's tiles: that rectangle's top-left tile becomes the map's (0, 0), and objects move
// with it. The tiles, not the chunks, set the rectangle: Tiled cuts chunks afresh (16 x 16, on
// multiples of 16) each time it saves, and a map must read the same before and after.
#include "map/TMXMap.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "map/TMXAttributes.h"
#include "map/TMXTileData.h"

namespace {

bool named(const pugi::xml_node& n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

/// Every tile layer's data element of the map (group layers included, tilesets left out).
void dataElements(const pugi::xml_node& parent, std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (named(n, "layer")) {
            if (pugi::xml_node data = n.child("data")) out.push_back(data);
        } else if (named(n, "group") || named(n, "map")) {
            dataElements(n, out);
        }
    }
}

struct ChunkRect {
    int x, y, w, h;
};

ChunkRect chunkRect(const pugi::xml_node& chunk, const std::string& what) {
    ChunkRect r{tmx::requireInt(chunk, "x", what), tmx::requireInt(chunk, "y", what),
                tmx::requireInt(chunk, "width", what), tmx::requireInt(chunk, "height", what)};
    if (r.w < 0 || r.h < 0) throw std::runtime_error(what + " has a negative size");
    // Far-off chunks would make a rectangle no int can measure.
    constexpr int kReach = 1 << 24;
    if (r.x < -kReach || r.y < -kReach || r.x > kReach || r.y > kReach || r.w > kReach || r.h > kReach)
        throw std::runtime_error(what + " lies too far out (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")");
    return r;
}

}  // namespace

void TMXMap::ReadInfiniteBounds(const pugi::xml_document& document) {
    std::vector<pugi::xml_node> data;
    dataElements(document, data);
    _chunkValues.clear();
    long x0 = LONG_MAX, y0 = LONG_MAX, x1 = LONG_MIN, y1 = LONG_MIN;
    for (const pugi::xml_node& d : data) {
        const std::string what = "layer '" + std::string(d.parent().attribute("name").value()) + "'";
        // Chunks that do not overlap hold no more cells than the layer may: a bound on what a
        // (small, well-compressed) file can make the reader decode.
        std::uint64_t decoded = 0;
        for (pugi::xml_node chunk = d.child("chunk"); chunk; chunk = chunk.next_sibling("chunk")) {
            const ChunkRect r = chunkRect(chunk, "a chunk of " + what);
            decoded += std::uint64_t(r.w) * std::uint64_t(r.h);
            if (decoded > maxLayerCells)
                throw std::runtime_error(what + "'s chunks hold more than the " + std::to_string(maxLayerCells) +
                                         " cells a layer may have");
            // Decoded once, here: base64 text is decoded where it lies and cannot be read twice.
            std::vector<std::uint32_t> values;
            try {
                values = tmx::decodeChunk(d, chunk, static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
            } catch (const std::exception& e) {
                throw std::runtime_error(what + ": " + e.what());
            }
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x)
                    if ((values[std::size_t(y) * std::size_t(r.w) + std::size_t(x)] & TileFlip::TileMask) != 0) {
                        x0 = std::min<long>(x0, long(r.x) + x);
                        y0 = std::min<long>(y0, long(r.y) + y);
                        x1 = std::max<long>(x1, long(r.x) + x + 1);
                        y1 = std::max<long>(y1, long(r.y) + y + 1);
                    }
            _chunkValues[chunk.internal_object()] = std::move(values);
        }
    }
    if (x0 > x1) x0 = x1 = y0 = y1 = 0;  // no tiles at all: an empty map
    // Bounded as a map of fixed size is: two far-apart chunks would otherwise span billions of cells.
    const long spanX = x1 - x0, spanY = y1 - y0, most = static_cast<long>(maxLayerCells);
    if (spanX > most || spanY > most || spanX * spanY > most)
        throw MapError(FileName(), "the infinite map's tiles span " + std::to_string(spanX) + " x " +
                                       std::to_string(spanY) + " cells, more than the " +
                                       std::to_string(maxLayerCells) + " a map may have");
    _infiniteOrigin = {static_cast<int>(x0), static_cast<int>(y0)};
    width = static_cast<int>(x1 - x0);
    height = static_cast<int>(y1 - y0);
    _infinite = true;
}

void TMXMap::ShiftToInfiniteOrigin(TMXObjGroup& group) const {
    if (!_infinite) return;
    const int dx = _infiniteOrigin[0] * tileWidth, dy = _infiniteOrigin[1] * tileHeight;
    for (TMXObj& obj : group.ListObjs) {
        obj.x -= dx;
        obj.y -= dy;
    }
}

std::vector<std::uint32_t> TMXMap::ReadChunks(const pugi::xml_node& data, const std::string& what) const {
    const std::size_t w = static_cast<std::size_t>(width), cells = w * static_cast<std::size_t>(height);
    std::vector<std::uint32_t> values(cells, 0);
    for (pugi::xml_node chunk = data.child("chunk"); chunk; chunk = chunk.next_sibling("chunk")) {
        const ChunkRect r = chunkRect(chunk, "a chunk of " + what);
        const auto found = _chunkValues.find(chunk.internal_object());
        if (found == _chunkValues.end()) throw std::runtime_error("a chunk of " + what + " was not read");
        const std::vector<std::uint32_t>& part = found->second;
        // Every tile lies inside the rectangle ReadInfiniteBounds found; empty cells may not.
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const std::uint32_t v = part[std::size_t(y) * std::size_t(r.w) + std::size_t(x)];
                if ((v & TileFlip::TileMask) == 0) continue;
                const std::size_t column = static_cast<std::size_t>(long(r.x) + x - _infiniteOrigin[0]);
                const std::size_t row = static_cast<std::size_t>(long(r.y) + y - _infiniteOrigin[1]);
                values[row * w + column] = v;
            }
    }
    return values;
}
