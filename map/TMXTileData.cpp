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
    // The values are written in place; the checks of a well-formed number (digits, then blanks,
    // then a comma or the end) are one test each on the way.
    std::vector<std::uint32_t> values(count);
    std::uint32_t* out = values.data();
    std::size_t seen = 0;
    const char* p = text;
    for (;;) {
        while (isBlank(*p)) ++p;
        if (*p == '\0') break;
        const char* start = p;
        std::uint64_t v = 0;
        for (unsigned d; (d = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0') < 10 && v <= 0xFFFFFFFFull;
             ++p)
            v = v * 10 + d;
        const char* end = p;
        while (isBlank(*p)) ++p;
        if (end == start || v > 0xFFFFFFFFull || (*p != ',' && *p != '\0')) {
            const char* stop = start;
            while (*stop && *stop != ',' && !isBlank(*stop)) ++stop;
            throw std::runtime_error("csv value " + std::to_string(seen + 1) + " is not a tile number: " +
                                     quote(std::string_view(start, static_cast<std::size_t>(stop - start))));
        }
        if (seen < count) out[seen] = static_cast<std::uint32_t>(v);
        ++seen;
        if (*p == ',') ++p;
    }
    if (seen < count) throw tooFew(seen, count);
    return values;
}

std::runtime_error chunked() { return std::runtime_error("data is split in chunks (an infinite map's layer)"); }

/// The tile elements' values, in one walk over the children that also refuses chunks among them.
std::vector<std::uint32_t> readTileElements(const pugi::xml_node& data, std::size_t count) {
    std::vector<std::uint32_t> values;
    values.reserve(count);
    std::size_t seen = 0;
    std::string badGid;  // the first tile element that is no tile number: thrown unless a chunk is found
    for (pugi::xml_node t = data.first_child(); t; t = t.next_sibling()) {
        if (t.type() != pugi::node_element) continue;
        const char* name = t.name();
        if (name[0] == 'c' && std::strcmp(name, "chunk") == 0) throw chunked();
        if (values.size() == count || !badGid.empty() || name[0] != 't' || std::strcmp(name, "tile") != 0) continue;
        ++seen;
        std::uint32_t v = 0;
        // Tiled writes gid as a tile's only attribute.
        pugi::xml_attribute gid = t.first_attribute();
        if (gid && std::strcmp(gid.name(), "gid") != 0) gid = t.attribute("gid");
        if (gid) {
            const char* s = gid.value();
            std::uint64_t acc = 0;
            const char* p = s;
            while (*p >= '0' && *p <= '9' && acc <= 0xFFFFFFFFull) acc = acc * 10 + static_cast<unsigned>(*p++ - '0');
            if (p == s || *p != '\0' || acc > 0xFFFFFFFFull) {
                badGid = "tile element " + std::to_string(seen) + " has a gid that is not a tile number: " + quote(s);
                continue;
            }
            v = static_cast<std::uint32_t>(acc);
        }
        values.push_back(v);
    }
    if (!badGid.empty()) throw std::runtime_error(badGid);
    if (values.size() < count) throw tooFew(values.size(), count);
    return values;
}

/// Little-endian tile values in place, on a machine of the other byte order.
void fromLittleEndian(std::vector<std::uint32_t>& values) {
    if constexpr (std::endian::native != std::endian::little) {
        for (std::uint32_t& v : values) {
            const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
            v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        }
    }
}

}  // namespace

namespace {

/// The values of cells (the data element itself, or one of its chunks) in the form the data
/// element's attributes give.
std::vector<std::uint32_t> decodeCells(const pugi::xml_node& data, const pugi::xml_node& cells, std::size_t count) {
    const pugi::xml_attribute encoding = data.attribute("encoding");
    const pugi::xml_attribute compression = data.attribute("compression");
    if (!encoding && !compression && cells.child("tile")) return readTileElements(cells, count);
    if (cells.child("chunk")) throw chunked();

    const std::string enc = encoding ? encoding.value() : "base64";
    if (enc == "csv") {
        if (compression) throw std::runtime_error("csv data cannot be compressed");
        return readCsv(cells.child_value(), count);
    }
    if (enc != "base64") throw std::runtime_error("unknown data encoding " + quote(enc));

    // Neither attribute: the long-standing form, base64 of gzip.
    const std::string comp = compression ? compression.value() : (encoding ? "" : "gzip");
    engine::Compression format = engine::Compression::Gzip;
    if (comp == "zlib")
        format = engine::Compression::Zlib;
    else if (comp == "zstd")
        format = engine::Compression::Zstd;
    else if (!comp.empty() && comp != "gzip") {
        // The text must still be base64 for this error to be the one given.
        (void)engine::decodeBase64(cells.child_value());
        throw std::runtime_error("unknown data compression " + quote(comp));
    }
    // The text is decoded where it lies: the document is read once, and a big layer's bytes need
    // no buffer of their own. The bytes are then inflated straight into the tile values.
    char* text = const_cast<char*>(cells.child_value());
    const std::size_t length = std::strlen(text);
    auto* bytes = reinterpret_cast<std::uint8_t*>(text);
    const std::size_t size = engine::decodeBase64Into(std::string_view(text, length), bytes);
    std::vector<std::uint32_t> values;
    if (comp.empty()) {
        if (size / 4 < count) throw tooFew(size / 4, count);
        values.resize(count);
        if (count > 0) std::memcpy(values.data(), bytes, count * 4);
    } else {
        if (count == 0) return {};
        // The layer's size is known and bounded (maxLayerCells): the values are made that large at once.
        values.resize(count);
        const std::size_t got =
            engine::decompressInto(format, std::span<const std::uint8_t>(bytes, size),
                                   std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(values.data()), count * 4),
                                   engine::OutputLimit::Stop);
        if (got / 4 < count) throw tooFew(got / 4, count);
    }
    fromLittleEndian(values);
    return values;
}

}  // namespace

std::vector<std::uint32_t> decodeTileData(const pugi::xml_node& data, std::size_t count) {
    return decodeCells(data, data, count);
}

std::vector<std::uint32_t> decodeChunk(const pugi::xml_node& data, const pugi::xml_node& chunk, std::size_t count) {
    return decodeCells(data, chunk, count);
}

}  // namespace tmx
