#pragma once
// Decoding of a tile layer's data element in every form Tiled writes: csv, base64 (raw, gzip,
// zlib, zstd) and the old one element per tile.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tmx {

/// The first `count` tile values of a data element, flip bits included. Without "encoding" and
/// "compression" attributes the text is base64 of gzip, unless the element holds tile elements.
/// Values beyond `count` are ignored. Throws std::runtime_error (with engine::Base64Error and
/// engine::CompressionError as they come) when the data is broken or holds fewer values.
/// Base64 text is decoded where it lies in the document: afterwards the element's text is spent.
std::vector<std::uint32_t> decodeTileData(const pugi::xml_node& data, std::size_t count);

/// The first `count` values of one chunk of an infinite map's data element, in the form the data
/// element's attributes give. Throws as decodeTileData.
std::vector<std::uint32_t> decodeChunk(const pugi::xml_node& data, const pugi::xml_node& chunk, std::size_t count);

}  // namespace tmx
