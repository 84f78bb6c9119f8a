#include "map/TMXTileData.h"

#include <pugixml.hpp>

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/util/Base64.h"
#include "engine/util/Compression.h"
#include "map/TMXAttributes.h"

namespace tmx {
namespace {

std::runtime_error tooFew(std::size_t got, std::size_t count) {
    return std::runtime_error("data holds " + std::to_string(got) + " tile values, the layer needs " +
                              std::to_string(count));
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::vector<std::uint32_t> readCsv(const char* text, std::size_t count) {
    std::vector<std::uint32_t> values;
    values.reserve(count);
    std::size_t seen = 0;
    const char* p = text;
    for (;;) {
        while (isBlank(*p)) ++p;
        if (*p == '\0') break;
        const char* start = p;
        std::uint64_t v = 0;
        while (*p >= '0' && *p <= '9' && v <= 0xFFFFFFFFull) v = v * 10 + static_cast<unsigned>(*p++ - '0');
        const char* end = p;
        while (isBlank(*p)) ++p;
        if (end == start || v > 0xFFFFFFFFull || (*p != ',' && *p != '\0')) {
            const char* stop = start;
            while (*stop && *stop != ',' && !isBlank(*stop)) ++stop;
            throw std::runtime_error("csv value " + std::to_string(seen + 1) + " is not a tile number: " +
                                     quote(std::string_view(start, static_cast<std::size_t>(stop - start))));
        }
        if (seen++ < count) values.push_back(static_cast<std::uint32_t>(v));
        if (*p == ',') ++p;
    }
    if (values.size() < count) throw tooFew(values.size(), count);
    return values;
}

std::vector<std::uint32_t> readTileElements(const pugi::xml_node& data, std::size_t count) {
    std::vector<std::uint32_t> values;
    values.reserve(count);
    std::size_t seen = 0;
    for (pugi::xml_node t = data.first_child(); t && values.size() < count; t = t.next_sibling()) {
        if (t.type() != pugi::node_element || std::strcmp(t.name(), "tile") != 0) continue;
        ++seen;
        std::uint32_t v = 0;
        if (const pugi::xml_attribute gid = t.attribute("gid")) {
            const char* s = gid.value();
            std::uint64_t acc = 0;
            const char* p = s;
            while (*p >= '0' && *p <= '9' && acc <= 0xFFFFFFFFull) acc = acc * 10 + static_cast<unsigned>(*p++ - '0');
            if (p == s || *p != '\0' || acc > 0xFFFFFFFFull)
                throw std::runtime_error("tile element " + std::to_string(seen) + " has a gid that is not a tile number: " +
                                         quote(s));
            v = static_cast<std::uint32_t>(acc);
        }
        values.push_back(v);
    }
    if (values.size() < count) throw tooFew(values.size(), count);
    return values;
}

std::vector<std::uint32_t> readBytes(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    if (bytes.size() / 4 < count) throw tooFew(bytes.size() / 4, count);
    std::vector<std::uint32_t> values(count);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(values.data(), bytes.data(), count * 4);  // the file's byte order already
        return values;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* b = bytes.data() + 4 * i;
        values[i] = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                    (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    return values;
}

}  // namespace

std::vector<std::uint32_t> decodeTileData(const pugi::xml_node& data, std::size_t count) {
    const pugi::xml_attribute encoding = data.attribute("encoding");
    const pugi::xml_attribute compression = data.attribute("compression");
    if (data.child("chunk")) throw std::runtime_error("data is split in chunks (an infinite map's layer)");

    if (!encoding && !compression && data.child("tile")) return readTileElements(data, count);

    const std::string enc = encoding ? encoding.value() : "base64";
    if (enc == "csv") {
        if (compression) throw std::runtime_error("csv data cannot be compressed");
        return readCsv(data.child_value(), count);
    }
    if (enc != "base64") throw std::runtime_error("unknown data encoding " + quote(enc));

    // Neither attribute: the long-standing form, base64 of gzip.
    const std::string comp = compression ? compression.value() : (encoding ? "" : "gzip");
    const std::vector<std::uint8_t> raw = engine::decodeBase64(data.child_value());
    if (comp.empty()) return readBytes(raw, count);
    engine::Compression format;
    if (comp == "gzip") format = engine::Compression::Gzip;
    else if (comp == "zlib") format = engine::Compression::Zlib;
    else if (comp == "zstd") format = engine::Compression::Zstd;
    else throw std::runtime_error("unknown data compression " + quote(comp));
    if (count == 0) return {};
    // The layer's size is known and bounded (maxLayerCells): the output is made that large at once.
    return readBytes(engine::decompress(format, raw, count * 4, engine::OutputLimit::Stop, count * 4), count);
}

}  // namespace tmx
