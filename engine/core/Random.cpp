/*
 * Turns one shared pair of state words into floats and integers; each draw advances it, so results
 * depend on the seed and the order of calls.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// xorshift128+: small, fast and the same on every platform, unlike std's distributions.
uint64_t s0 = 0x9E3779B97F4A7C15ull, s1 = 0xBF58476D1CE4E5B9ull;
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::seed(uint64_t seed) {
    // The call advances seed through its reference, so s1 gets a different word.
    s0 = splitmix(seed);
    s1 = splitmix(seed);
}

uint32_t Random::next() {
    uint64_t x = s0;
    const uint64_t y = s1;
    s0 = y;
    x ^= x << 23;
    s1 = x ^ y ^ (x >> 17) ^ (y >> 26);
    return static_cast<uint32_t>((s1 + y) >> 32);
}

float Random::value() { return static_cast<float>(next() / 4294967295.0); }

float Random::range(float min, float max) {
    if (min > max) {
        float t = min;
        min = max;
        max = t;
    }
    float v = min + (max - min) * value();
    // Float rounding can carry the sum just past max.
    return v > max ? max : v;
}

int Random::range(int min, int max) {
    // Returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(max - min);
    // For range(2, 5) span is 3, the remainder 0 to 2, the result 2 to 4.
    return min + static_cast<int>(next() % span);
}

}  // namespace engine
