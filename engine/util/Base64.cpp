/*
 * Converts between base64 text and bytes. Decoding looks each character up in a table built at
 * compile time: a fast loop takes clean groups of four, and a slower step handles one character at
 * a time around white space, padding and errors, going back to the fast loop once a group is
 * complete. Encoding cuts each three bytes into four 6-bit indexes into the same alphabet.
 */
#include "engine/util/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// All three marks are above 63, the largest character value, so one comparison with 64 tells them
// from data.
constexpr std::uint8_t kSpace = 0xFE, kBad = 0xFF, kPad = 0xFD;

constexpr std::array<std::uint8_t, 256> makeTable() {
    std::array<std::uint8_t, 256> t{};
    // Everything starts as bad; the loops below then overwrite the characters that have a meaning.
    for (auto& v : t) v = kBad;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) t[static_cast<unsigned char>(c)] = kSpace;
    t['='] = kPad;
    return t;
}
constexpr auto kTable = makeTable();

std::string describe(unsigned char c) {
    if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    static const char* hex = "0123456789abcdef";
    return std::string("byte 0x") + hex[c >> 4] + hex[c & 15];
}

}  // namespace

std::size_t decodeBase64Into(std::string_view text, std::uint8_t* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::uint8_t* o = out;
    std::uint32_t acc = 0;
    int pending = 0;  // characters gathered in acc, 0 to 3
    bool padded = false;
    std::size_t i = 0;
    for (;;) {
        // Four characters at a time while no space, padding or stray character comes between.
        if (pending == 0 && !padded) {
            for (; i + 4 <= n; i += 4) {
                const std::uint32_t a = kTable[p[i]], b = kTable[p[i + 1]], c = kTable[p[i + 2]], d = kTable[p[i + 3]];
                // Values below 64 use the low six bits only, so the OR reaches 64 as soon as one
                // of the four is a mark. i stays at the group's start for the slow step to sort
                // out.
                if ((a | b | c | d) >= 64) break;
                // "TWFu" looks up as 19, 22, 5, 46, which join to 0x4D616E, the bytes of "Man".
                // All four are read before the first write, as decoding in place requires.
                const std::uint32_t v = (a << 18) | (b << 12) | (c << 6) | d;
                o[0] = static_cast<std::uint8_t>(v >> 16);
                o[1] = static_cast<std::uint8_t>(v >> 8);
                o[2] = static_cast<std::uint8_t>(v);
                o += 3;
            }
        }
        if (i >= n) break;
        const unsigned char c = p[i];
        const std::uint8_t v = kTable[c];
        if (v < 64) {
            if (padded) throw Base64Error("base64 data continues after '=' padding at offset " + std::to_string(i));
            acc = (acc << 6) | v;
            if (++pending == 4) {
                o[0] = static_cast<std::uint8_t>(acc >> 16);
                o[1] = static_cast<std::uint8_t>(acc >> 8);
                o[2] = static_cast<std::uint8_t>(acc);
                o += 3;
                acc = 0;
                pending = 0;
            }
        } else if (v == kPad) {
            // A last group needs two characters to hold a whole byte, so padding can't start
            // sooner.
            if (!padded && pending < 2)
                throw Base64Error("misplaced '=' in base64 data at offset " + std::to_string(i));
            padded = true;
        } else if (v != kSpace) {
            throw Base64Error("invalid character " + describe(c) + " in base64 data at offset " + std::to_string(i));
        }
        ++i;
    }
    if (pending == 1) throw Base64Error("base64 data is truncated (a dangling character at the end)");
    // Two characters carry 12 bits, of which the low 4 are dropped: "QQ" gives 1040 >> 4 = 65,
    // 'A'.
    if (pending == 2) *o++ = static_cast<std::uint8_t>(acc >> 4);
    if (pending == 3) {
        // Three carry 18 bits, the low 2 dropped: "TWE" gives the two bytes of "Ma".
        o[0] = static_cast<std::uint8_t>(acc >> 10);
        o[1] = static_cast<std::uint8_t>(acc >> 2);
        o += 2;
    }
    return static_cast<std::size_t>(o - out);
}

std::vector<std::uint8_t> decodeBase64(std::string_view text) {
    // Sized for the upper bound, then cut to the count written: 4 characters reserve 6 bytes and
    // keep at most 3.
    std::vector<std::uint8_t> out(base64DecodedBound(text.size()));
    out.resize(decodeBase64Into(text, out.data()));
    return out;
}

std::string encodeBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        // A missing second byte counts as zero bits: the single byte 65 gives "QQ==".
        const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace engine
