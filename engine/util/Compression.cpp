/*
 * Unpacks and packs gzip, zlib and zstd data in memory. Both decompress functions wrap their
 * output in a Sink and pass it to run, which picks the decoder; the decoders loop over input and
 * output, asking the Sink for room when it is full. When it can't grow, OutputLimit::Stop ends
 * with what fits, while otherwise a one-byte probe checks that the stream really ends there.
 * Failures throw CompressionError after the library's state is freed.
 */
#include "engine/util/Compression.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Start small and grow: the expected size is usually known to the caller through maxOutput,
// but a hostile stream must not make us allocate it up front when it is huge.
std::size_t firstChunk(std::size_t inputSize, std::size_t maxOutput, std::size_t expected) {
    // 100 bytes of input with nothing expected start at 4096; a maxOutput of 1000 cuts that to
    // 1000, and it caps a large expected size too.
    return std::min<std::size_t>(maxOutput, std::max<std::size_t>({inputSize * 4, 4096, expected}));
}

/// Where a stream's bytes go: a vector grown up to maxOutput, or a caller's buffer of maxOutput.
struct Sink {
    // Null for a caller's buffer, which makes grow refuse.
    std::vector<std::uint8_t>* grown = nullptr;
    std::uint8_t* data = nullptr;
    std::size_t size = 0, maxOutput = 0;
    /// More room once the buffer is full; false when it may not grow.
    bool grow() {
        if (!grown || size >= maxOutput) return false;
        // Doubling keeps the number of copies low. size can't be 0 here: decompress starts with 0
        // bytes only when maxOutput is 0, and then the test above returns.
        grown->resize(std::min<std::size_t>(maxOutput, size * 2));
        // resize may move the storage, so the pointer has to be read again.
        data = grown->data();
        size = grown->size();
        return true;
    }
};

std::size_t inflateZ(std::span<const std::uint8_t> input, Sink& out, OutputLimit limit, bool gzip) {
    const std::string name = compressionName(gzip ? Compression::Gzip : Compression::Zlib);
    z_stream s{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
    if (inflateInit2(&s, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) throw CompressionError("cannot start zlib");
    // Ends the stream before throwing, as z_stream has no destructor. The message is built before
    // the call, while s.msg can still be read.
    auto fail = [&](const std::string& what) {
        inflateEnd(&s);
        throw CompressionError(what);
    };
    std::size_t produced = 0;
    std::size_t consumed = 0;
    Bytef probe = 0;
    for (;;) {
        bool probing = false;
        if (produced == out.size && !out.grow()) {
            if (limit == OutputLimit::Stop) break;
            probing = true;  // full: the stream must end without giving one byte more
        }
        // zlib counts in 32-bit uInt, so larger buffers are handed over in pieces of at most 1
        // GiB.
        const uInt room = probing ? 1 : static_cast<uInt>(std::min<std::size_t>(out.size - produced, 1u << 30));
        const uInt chunkIn = static_cast<uInt>(std::min<std::size_t>(input.size() - consumed, 1u << 30));
        s.next_out = probing ? &probe : out.data + produced;
        s.avail_out = room;
        s.next_in = const_cast<Bytef*>(input.data() + consumed);
        s.avail_in = chunkIn;
        const int ret = inflate(&s, Z_NO_FLUSH);
        const uInt gave = room - s.avail_out;
        const uInt took = chunkIn - s.avail_in;
        consumed += took;
        // A byte landing in the probe proves there is more data than allowed. A stream that merely
        // had its trailer left to read gives none and ends normally.
        if (probing && gave > 0) fail(name + " data is larger than " + std::to_string(out.maxOutput) + " bytes");
        if (!probing) produced += gave;
        // Tested before the errors and the truncation check, since the final call may also use up
        // the input. Input after the stream's end is not read.
        if (ret == Z_STREAM_END) break;
        // Z_BUF_ERROR is left out because it only means that no progress was possible; the check
        // below decides what that amounts to.
        if (ret == Z_DATA_ERROR || ret == Z_NEED_DICT || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR)
            fail("broken " + name + " stream: " + (s.msg ? s.msg : "bad data"));
        // Room left for output but the input is used up (or no progress at all): the stream stops short.
        if ((s.avail_out > 0 && consumed == input.size()) || (gave == 0 && took == 0))
            fail(name + " stream is truncated");
    }
    inflateEnd(&s);
    return produced;
}

std::size_t unzstd(std::span<const std::uint8_t> input, Sink& out, OutputLimit limit) {
    if (input.empty()) throw CompressionError("zstd stream is empty");
    ZSTD_DStream* ds = ZSTD_createDStream();
    if (!ds) throw CompressionError("cannot start zstd");
    auto fail = [&](const std::string& what) {
        ZSTD_freeDStream(ds);
        throw CompressionError(what);
    };
    // Cap the history window so a frame header cannot ask for a huge buffer.
    ZSTD_DCtx_setParameter(ds, ZSTD_d_windowLogMax, 27);
    ZSTD_inBuffer in{input.data(), input.size(), 0};
    std::size_t produced = 0;
    std::size_t hint = 1;  // 0 when the last frame is complete and flushed
    std::uint8_t probe = 0;
    // Input left over means another frame follows; a hint other than 0 means the current one still
    // has input to take or output to flush. Data that fills the output exactly and finishes leaves
    // here without a probe.
    while (in.pos < in.size || hint != 0) {
        bool probing = false;
        if (produced == out.size && !out.grow()) {
            if (limit == OutputLimit::Stop) break;
            probing = true;
        }
        ZSTD_outBuffer ob =
            probing ? ZSTD_outBuffer{&probe, 1, 0} : ZSTD_outBuffer{out.data + produced, out.size - produced, 0};
        const std::size_t before = in.pos;
        hint = ZSTD_decompressStream(ds, &ob, &in);
        if (ZSTD_isError(hint)) fail(std::string("broken zstd stream: ") + ZSTD_getErrorName(hint));
        if (probing && ob.pos > 0) fail("zstd data is larger than " + std::to_string(out.maxOutput) + " bytes");
        if (!probing) produced += ob.pos;
        // Truncated only if the output had room, yet the input ran out or nothing moved. With a
        // full output the loop goes round for more room instead.
        if (hint != 0 && ob.pos < ob.size && (in.pos == in.size || (in.pos == before && ob.pos == 0)))
            fail("zstd stream is truncated");
    }
    ZSTD_freeDStream(ds);
    return produced;
}

std::size_t run(Compression format, std::span<const std::uint8_t> input, Sink& out, OutputLimit limit) {
    switch (format) {
        case Compression::Gzip: return inflateZ(input, out, limit, true);
        case Compression::Zlib: return inflateZ(input, out, limit, false);
        case Compression::Zstd: return unzstd(input, out, limit);
    }
    // Reached only by a value outside the enum.
    throw CompressionError("unknown compression");
}

}  // namespace

std::vector<std::uint8_t> decompress(Compression format, std::span<const std::uint8_t> input, std::size_t maxOutput,
                                     OutputLimit limit, std::size_t expected) {
    std::vector<std::uint8_t> bytes(firstChunk(input.size(), maxOutput, expected));
    Sink out{&bytes, bytes.data(), bytes.size(), maxOutput};
    // run may enlarge bytes through the Sink while it works; resize then cuts the vector to the
    // count produced.
    bytes.resize(run(format, input, out, limit));
    return bytes;
}

std::size_t decompressInto(Compression format, std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
                           OutputLimit limit) {
    // No vector to grow, and the limit equals the buffer's size. After a throw the buffer may hold
    // part of the data.
    Sink out{nullptr, output.data(), output.size(), output.size()};
    return run(format, input, out, limit);
}

std::vector<std::uint8_t> compress(Compression format, std::span<const std::uint8_t> input) {
    if (format == Compression::Zstd) {
        // The bound covers the worst case, so one call is enough; the vector is then cut to the
        // real size.
        std::vector<std::uint8_t> out(ZSTD_compressBound(input.size()));
        const std::size_t n = ZSTD_compress(out.data(), out.size(), input.data(), input.size(), 3);
        if (ZSTD_isError(n)) throw CompressionError(std::string("zstd: ") + ZSTD_getErrorName(n));
        out.resize(n);
        return out;
    }
    z_stream s{};
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, format == Compression::Gzip ? 16 + MAX_WBITS : MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw CompressionError("cannot start zlib");
    // deflateBound needs the initialised stream, as the result depends on its settings and
    // wrapper. With room for the worst case, a single Z_FINISH call can complete the stream.
    std::vector<std::uint8_t> out(deflateBound(&s, static_cast<uLong>(input.size())) + 32);
    s.next_in = const_cast<Bytef*>(input.data());
    s.avail_in = static_cast<uInt>(input.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    const int ret = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    // Checked after deflateEnd, so a failure frees the stream as well.
    if (ret != Z_STREAM_END) throw CompressionError("deflate failed");
    return out;
}

// These names go into the error messages of inflateZ.
const char* compressionName(Compression format) {
    switch (format) {
        case Compression::Gzip: return "gzip";
        case Compression::Zlib: return "zlib";
        case Compression::Zstd: return "zstd";
    }
    return "?";
}

}  // namespace engine
