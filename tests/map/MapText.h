#pragma once
// Builders of small TMX texts for the map tests, so each case shows the map it reads.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Base64.h"
#include "engine/util/Compression.h"
#include "map/TMXMap.h"

namespace maptest {

// The reader logs at debug level; keep the test output to failures.
inline const bool kQuietLog = (engine::Log::setPrintLevel(engine::Log::Level::Warning), true);

inline std::vector<std::uint8_t> littleEndian(const std::vector<std::uint32_t>& values) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t v : values)
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    return bytes;
}

/// The base64 text of values gzip-compressed: the map files' usual form.
inline std::string gzipBase64(const std::vector<std::uint32_t>& values) {
    return engine::encodeBase64(engine::compress(engine::Compression::Gzip, littleEndian(values)));
}

/// A data element in one of Tiled's forms: "gzip" (no attributes), "base64", "base64-gzip",
/// "base64-zlib", "base64-zstd", "csv" or "xml".
inline std::string dataElement(const std::vector<std::uint32_t>& values, const std::string& form) {
    const auto bytes = littleEndian(values);
    if (form == "gzip") return "<data>" + gzipBase64(values) + "</data>";
    if (form == "base64") return "<data encoding=\"base64\">\n   " + engine::encodeBase64(bytes) + "\n  </data>";
    auto compressed = [&](engine::Compression c, const char* name) {
        return std::string("<data encoding=\"base64\" compression=\"") + name + "\">\n   " +
               engine::encodeBase64(engine::compress(c, bytes)) + "\n  </data>";
    };
    if (form == "base64-gzip") return compressed(engine::Compression::Gzip, "gzip");
    if (form == "base64-zlib") return compressed(engine::Compression::Zlib, "zlib");
    if (form == "base64-zstd") return compressed(engine::Compression::Zstd, "zstd");
    std::string out;
    if (form == "csv") {
        out = "<data encoding=\"csv\">\n";
        for (std::size_t i = 0; i < values.size(); ++i)
            out += std::to_string(values[i]) + (i + 1 < values.size() ? "," : "\n");
        return out + "</data>";
    }
    out = "<data>\n";
    for (std::uint32_t v : values) out += v ? "   <tile gid=\"" + std::to_string(v) + "\"/>\n" : "   <tile/>\n";
    return out + "  </data>";
}

inline std::string layer(const std::string& name, int w, int h, const std::string& data, int id = 1) {
    return " <layer id=\"" + std::to_string(id) + "\" name=\"" + name + "\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\">\n  " + data + "\n </layer>\n";
}

/// A tileset of 32-pixel tiles, 4 columns, 8 tiles: the 128 x 64 image tests/data/maps/images/tiles.png.
inline const std::string kTileset =
    " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\">\n"
    "  <image source=\"images/tiles.png\" width=\"128\" height=\"64\"/>\n"
    " </tileset>\n";

inline std::string mapText(int w, int h, const std::string& body, const std::string& tileset = kTileset,
                           const std::string& extra = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.2\" orientation=\"orthogonal\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" tilewidth=\"32\" tileheight=\"32\"" + extra +
           ">\n" + tileset + body + "</map>\n";
}

/// A map read from text as if it were the file tests/data/maps/<name>, with a forced 128 x 64 texture.
inline TMXMap load(const std::string& text, const std::string& name = "inline.tmx", bool forceTexture = true) {
    TMXMap map;
    map.levelText = text;
    map.levelFile = std::string(TEST_DATA_DIR) + "/maps/" + name;
    if (forceTexture) map.textureForce = TMXTexture{"Images/Tiles/Test", 128, 64};
    map.Init();
    return map;
}

}  // namespace maptest
