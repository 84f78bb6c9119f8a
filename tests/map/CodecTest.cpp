// The engine's base64 and decompression helpers that map tile data goes through.
#include <gtest/gtest.h>

#include <functional>

#include "engine/util/Base64.h"
#include "engine/util/Compression.h"
#include "engine/util/Utf8.h"

using engine::Compression;
using engine::CompressionError;
using engine::OutputLimit;

namespace {

// Feeds the base64, UTF-8 and compression helpers known texts, round trips and damaged input, and
// checks the results and the wording of the errors. Input comes from fixed literals or a fixed
// byte pattern, so each run sees the same data. Error cases run through errorOf, which hands back
// the message to be searched for a fragment.
std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The i / 13 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, while byte 256 is
// (1792 + 19) & 0xFF = 19.
std::vector<std::uint8_t> sample(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>((i * 7 + i / 13) & 0xFF);
    return v;
}

// Catches std::runtime_error and types derived from it; another exception leaves the helper and
// fails the test. A call that does not throw gives "(no error)", so the search for the expected
// wording fails.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(Base64, KnownTextsAndRoundTrips) {
    // Lengths 0 to 6 take in each remainder of a division by three: one byte left over ends in
    // "==", two in "=", none without padding.
    const std::pair<const char*, const char*> known[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : known) {
        EXPECT_EQ(engine::encodeBase64(bytes(plain)), coded);
        EXPECT_EQ(engine::decodeBase64(coded), bytes(plain));
    }
    // Blanks anywhere (Tiled indents the text) and missing padding are fine.
    EXPECT_EQ(engine::decodeBase64("\n   Zm9v\n YmE\t=\n  "), bytes("fooba"));
    // The first four characters give "foo"; the last two carry 12 bits, of which 8 make the 'b'.
    EXPECT_EQ(engine::decodeBase64("Zm9vYg"), bytes("foob"));
    const auto all = sample(1000);
    EXPECT_EQ(engine::decodeBase64(engine::encodeBase64(all)), all);
}

TEST(Base64, BadTextIsAnError) {
    // One character after a full group carries 6 bits, too few for a byte, so "Zm9vY" is
    // truncated. Offsets count from 0.
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9v!", "invalid character '!' in base64 data at offset 4"},
        {"Zm9vY", "truncated"},
        {"Zg==Zg==", "continues after '=' padding"},
        {"=Zg", "misplaced '='"},
        {"Zm9\x01", "invalid character byte 0x01"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::string what = errorOf([&] { engine::decodeBase64(text); });
        EXPECT_NE(what.find(expected), std::string::npos) << what;
    }
}

TEST(Utf8, BadBytesAreReplacedAndGoodTextKept) {
    // In these rows each bad byte becomes its own U+FFFD (EF BF BD). The "b" is a separate literal
    // because the hex escape before it would take it as another digit.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},                                                  // cut short at the end
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(engine::toValidUtf8(c.in), c.out);
        EXPECT_TRUE(engine::isValidUtf8(engine::toValidUtf8(c.in)));
        // A text is valid just when the repair leaves it unchanged, so the two functions must
        // agree on each row.
        EXPECT_EQ(engine::isValidUtf8(c.in), c.in == c.out);
    }
}

TEST(Compression, RoundTripsInEveryFormat) {
    for (Compression c : {Compression::Gzip, Compression::Zlib, Compression::Zstd}) {
        SCOPED_TRACE(engine::compressionName(c));
        for (std::size_t n : {0u, 1u, 4096u, 300000u}) {
            const auto data = sample(n);
            const auto packed = engine::compress(c, data);
            // The limit is exactly the output's size, so a limit that is just reached must not be
            // an error, even at 0 bytes.
            EXPECT_EQ(engine::decompress(c, packed, n), data);
        }
    }
}

TEST(Compression, OutputIsBounded) {
    const auto data = sample(10000);
    for (Compression c : {Compression::Gzip, Compression::Zlib, Compression::Zstd}) {
        SCOPED_TRACE(engine::compressionName(c));
        const auto packed = engine::compress(c, data);
        // One byte less than the data needs. By default that is an error, while OutputLimit::Stop
        // below returns the first 100 bytes.
        const std::string what = errorOf([&] { engine::decompress(c, packed, 9999); });
        EXPECT_NE(what.find("larger than 9999 bytes"), std::string::npos) << what;
        const auto head = engine::decompress(c, packed, 100, OutputLimit::Stop);
        EXPECT_EQ(head, std::vector<std::uint8_t>(data.begin(), data.begin() + 100));
    }
}

TEST(Compression, BrokenStreamsAreErrors) {
    const auto data = sample(5000);
    for (Compression c : {Compression::Gzip, Compression::Zlib, Compression::Zstd}) {
        SCOPED_TRACE(engine::compressionName(c));
        const std::string name = engine::compressionName(c);
        auto packed = engine::compress(c, data);

        auto cut = packed;
        cut.resize(cut.size() / 2);
        EXPECT_NE(errorOf([&] { engine::decompress(c, cut, 1 << 20); }).find(name + " stream is truncated"),
                  std::string::npos);
        EXPECT_NE(errorOf([&] { engine::decompress(c, {}, 1 << 20); }).find(name), std::string::npos);

        auto garbled = packed;
        garbled[0] ^= 0x55;  // the magic number or header
        EXPECT_NE(errorOf([&] { engine::decompress(c, garbled, 1 << 20); }).find("broken " + name + " stream"),
                  std::string::npos);

        auto wrongSum = packed;
        // Gzip ends in a 4-byte CRC and a 4-byte length, so the sixth byte from the end lies in
        // the CRC. Zlib ends in its 4-byte checksum, so the second from the end will do.
        wrongSum[wrongSum.size() - (c == Compression::Gzip ? 6 : 2)] ^= 0x01;  // the checksum
        // The checksum is optional in a zstd frame, so no error is demanded for that format.
        if (c != Compression::Zstd) {
            EXPECT_THROW(engine::decompress(c, wrongSum, 1 << 20), CompressionError);
        }
    }
}
