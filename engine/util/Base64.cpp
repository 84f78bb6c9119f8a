#include "engine/util/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kSpace = 0xFE, kBad = 0xFF, kPad = 0xFD;

constexpr std::array<std::uint8_t, 256> makeTable() {
    std::array<std::uint8_t, 256> t{};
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

std::vector<std::uint8_t> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t acc = 0;
    int pending = 0;  // characters gathered in acc, 0 to 3
    bool padded = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::uint8_t v = kTable[c];
        if (v < 64) {
            if (padded) throw Base64Error("base64 data continues after '=' padding at offset " + std::to_string(i));
            acc = (acc << 6) | v;
            if (++pending == 4) {
                out.push_back(static_cast<std::uint8_t>(acc >> 16));
                out.push_back(static_cast<std::uint8_t>(acc >> 8));
                out.push_back(static_cast<std::uint8_t>(acc));
                acc = 0;
                pending = 0;
            }
        } else if (v == kSpace) {
            continue;
        } else if (v == kPad) {
            if (!padded && pending < 2) throw Base64Error("misplaced '=' in base64 data at offset " + std::to_string(i));
            padded = true;
        } else {
            throw Base64Error("invalid character " + describe(c) + " in base64 data at offset " + std::to_string(i));
        }
    }
    if (pending == 1) throw Base64Error("base64 data is truncated (a dangling character at the end)");
    if (pending == 2) out.push_back(static_cast<std::uint8_t>(acc >> 4));
    if (pending == 3) {
        out.push_back(static_cast<std::uint8_t>(acc >> 10));
        out.push_back(static_cast<std::uint8_t>(acc >> 2));
    }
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
        const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace engine
