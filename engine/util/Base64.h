#pragma once
// Base64 text to bytes and back (RFC 4648 alphabet): tile data of maps is stored this way.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Thrown for text that is not base64; the message says what and where.
struct Base64Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Decodes base64 text. White space anywhere is skipped; '=' padding at the end is optional.
/// Any other character, data after the padding or a dangling single character throws Base64Error.
std::vector<std::uint8_t> decodeBase64(std::string_view text);

/// decodeBase64 into out, which must hold base64DecodedBound(text.size()) bytes: the number of
/// bytes written. out may be the text's own first byte (decoding in place): the bytes never
/// overtake the characters they come from.
std::size_t decodeBase64Into(std::string_view text, std::uint8_t* out);

/// The most bytes base64 text of that many characters can hold.
constexpr std::size_t base64DecodedBound(std::size_t characters) { return characters / 4 * 3 + 3; }

/// Encodes bytes as base64 with '=' padding, no line breaks.
std::string encodeBase64(std::span<const std::uint8_t> bytes);

}  // namespace engine
