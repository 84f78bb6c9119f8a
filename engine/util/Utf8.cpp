/*
 * Checks and repairs UTF-8 with one shared step that measures the sequence at a given position.
 * Validation walks from sequence to sequence and stops at the first zero length. Repair takes the
 * same walk, but puts a replacement character there and goes on.
 */
#include "engine/util/Utf8.h"

#include <cstddef>

namespace engine {
namespace {

// The length of the well-formed sequence starting at text[at], or 0 when there is none.
std::size_t sequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(at);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    // Only the second byte's range ever narrows: E0 80 would start an overlong form, so after E0
    // it begins at A0.
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c == 0xE0)
        length = 3, low = 0xA0;
    else if (c == 0xED)
        length = 3, high = 0x9F;  // no surrogates
    else if (c >= 0xE1 && c <= 0xEF)
        length = 3;
    else if (c == 0xF0)
        length = 4, low = 0x90;
    else if (c == 0xF4)
        length = 4, high = 0x8F;  // nothing past U+10FFFF
    else if (c >= 0xF1 && c <= 0xF3)
        length = 4;
    else
        return 0;
    // Must come before the reads below, which would otherwise run past the end on a cut-off
    // sequence.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = sequenceAt(text, at);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

std::string toValidUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = sequenceAt(text, at);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Moves one byte only, so a valid character right after a broken start survives: E2 82
            // 41 gives two replacements, then "A".
            ++at;
        } else {
            out.append(text, at, n);
            at += n;
        }
    }
    return out;
}

}  // namespace engine
