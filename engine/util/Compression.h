#pragma once
// Decompression of the streams that hold map tile data: gzip, zlib and zstd. Output is always
// bounded by the caller, so a small hostile stream cannot exhaust memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace engine {

/// Thrown for a broken, truncated or oversized stream; the message says which.
struct CompressionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Compression { Gzip, Zlib, Zstd };

/// What happens when a stream would give more than maxOutput bytes.
enum class OutputLimit {
    Fail,  ///< throw CompressionError
    Stop,  ///< return the first maxOutput bytes; the rest of the stream is not decoded
};

/// Decompresses one whole stream of the given format into at most maxOutput bytes. A caller that
/// knows the size to expect (and has bounded it) gives it as expected: the output is then made
/// that large at once instead of grown from a guess.
std::vector<std::uint8_t> decompress(Compression format, std::span<const std::uint8_t> input, std::size_t maxOutput,
                                     OutputLimit limit = OutputLimit::Fail, std::size_t expected = 0);

/// decompress into the caller's buffer, which bounds the output: the number of bytes written.
std::size_t decompressInto(Compression format, std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
                           OutputLimit limit = OutputLimit::Fail);

/// Compresses bytes as a stream of the given format (for tools, tests and fixtures).
std::vector<std::uint8_t> compress(Compression format, std::span<const std::uint8_t> input);

/// "gzip", "zlib" or "zstd".
const char* compressionName(Compression format);

}  // namespace engine
