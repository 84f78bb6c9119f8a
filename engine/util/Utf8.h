#pragma once
// Text the game writes (its log, dumps, traces) is UTF-8 whatever it read: a map, a script or a
// recording may hold any bytes, and a reader of the output must never meet a broken sequence.
#include <string>
#include <string_view>

namespace engine {

/// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);
/// text with each byte that starts no well-formed sequence replaced by U+FFFD; text itself when
/// it is already well-formed.
std::string toValidUtf8(std::string_view text);

}  // namespace engine
