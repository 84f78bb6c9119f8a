#pragma once
// The real maps the map reader is timed on (every map of the game's content/Maps and of the shared
// corpus that it reads), the floor they are measured against, and the reader's two halves as the
// benchmarks time them. Shared by bench_tmx and tmx_once (one read in a process of its own).
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/ContentRoot.h"
#include "engine/util/Base64.h"
#include "engine/util/Compression.h"
#include "map/TMXMap.h"

namespace tmxbench {

inline std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A map's text and the texts of the other files its reading opens (an external tileset, object
/// templates), all in memory.
struct MapSample {
    std::filesystem::path file;
    std::string text;
    std::vector<std::string> others;
};

/// The other XML files a read of the map opened: its external tileset and object templates (not
/// its images).
inline std::vector<std::filesystem::path> otherDocuments(const TMXMap& map) {
    std::vector<std::filesystem::path> out;
    for (std::size_t i = 1; i < map.UsedFiles().size(); ++i) {
        const std::filesystem::path& file = map.UsedFiles()[i];
        if (file.extension() == ".tsx" || file.extension() == ".tx") out.push_back(file);
    }
    return out;
}

/// The sample of one map file, or false when the reader refuses the map (isometric, ...).
inline bool loadSample(const std::filesystem::path& file, MapSample& out) {
    TMXMap map;
    try {
        map.SetLevelFile(file);
        map.Init();
    } catch (const std::exception&) {
        return false;
    }
    out.file = file;
    out.text = map.levelText;
    out.others.clear();
    for (const std::filesystem::path& other : otherDocuments(map)) out.others.push_back(fileText(other));
    return true;
}

/// The .tmx files under dir, sorted.
inline std::vector<std::filesystem::path> mapFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
        if (entry.path().extension() == ".tmx") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

/// The game's own maps (content/Maps, the arenas and the parallax strips included).
inline std::filesystem::path gameMapsDir() { return engine::contentRoot() / "Maps"; }
inline std::filesystem::path corpusDir() { return std::filesystem::path(SHARED_DIR) / "tmx-corpus"; }

/// One cell list's floor (a layer's data, or one chunk of it): base64 and inflating, the CSV
/// numbers or the tile elements' gids read into the values, nothing checked.
inline std::size_t cellsFloor(pugi::xml_node data, pugi::xml_node cells, std::size_t count) {
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    if (encoding == "base64") {
        const auto raw = engine::decodeBase64(cells.child_value());
        if (compression.empty()) return raw.size();
        return engine::decompress(compression == "gzip"   ? engine::Compression::Gzip
                                  : compression == "zstd" ? engine::Compression::Zstd
                                                          : engine::Compression::Zlib,
                                  raw, count * 4, engine::OutputLimit::Fail, count * 4)
            .size();
    }
    std::vector<std::uint32_t> values;
    values.reserve(count);
    if (encoding == "csv") {
        const char* p = cells.child_value();
        for (char* end = nullptr;; p = end) {
            const unsigned long v = std::strtoul(p, &end, 10);
            if (end == p) break;
            values.push_back(static_cast<std::uint32_t>(v));
            while (*end == ',' || *end == '\n' || *end == '\r' || *end == ' ') ++end;
        }
        return values.size();
    }
    for (pugi::xml_node tile : cells.children("tile")) values.push_back(tile.attribute("gid").as_uint());
    return values.size();
}

inline std::size_t layerFloor(pugi::xml_node layer) {
    const pugi::xml_node data = layer.child("data");
    if (data.child("chunk")) {
        std::size_t total = 0;
        for (pugi::xml_node chunk : data.children("chunk"))
            total += cellsFloor(data, chunk,
                                std::size_t(chunk.attribute("width").as_int()) * chunk.attribute("height").as_int());
        return total;
    }
    return cellsFloor(data, data, std::size_t(layer.attribute("width").as_int()) * layer.attribute("height").as_int());
}

/// Every tile layer's data under `parent`, layers inside groups included (the reader reads those
/// too).
inline std::size_t layersFloor(pugi::xml_node parent) {
    std::size_t total = 0;
    for (pugi::xml_node child : parent.children()) {
        if (std::strcmp(child.name(), "layer") == 0)
            total += layerFloor(child);
        else if (std::strcmp(child.name(), "group") == 0)
            total += layersFloor(child);
    }
    return total;
}

/// The floor of one map: its XML and that of the other files it opens parsed, every layer's data
/// decoded; nothing checked, nothing built. Returns something of the work, to keep it done.
inline std::size_t floorOf(const MapSample& m) {
    std::size_t total = 0;
    for (const std::string& other : m.others) {
        pugi::xml_document doc;
        doc.load_buffer(other.data(), other.size());
        total += static_cast<std::size_t>(doc.first_child().type());
    }
    pugi::xml_document doc;
    doc.load_buffer(m.text.data(), m.text.size());
    return total + layersFloor(doc.child("map"));
}

/// The reader on a map's text, as a scene reads it (the file names the map and anchors its
/// references; the tileset image is looked up unless a forced texture stands in for it). The text
/// is lent to the map, not copied.
inline std::size_t readerOf(MapSample& m, bool build, const std::optional<TMXTexture>& force = std::nullopt) {
    TMXMap map;
    map.levelFile = m.file;
    map.textureForce = force;
    map.levelText.swap(m.text);
    try {
        map.Read();
        if (build) map.Build();
    } catch (...) {
        map.levelText.swap(m.text);
        throw;
    }
    map.levelText.swap(m.text);
    return map.listLayer.size() + map.DecodedLayers().size();
}

}  // namespace tmxbench
