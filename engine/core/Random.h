#pragma once
// The one seeded random source of the game: a seed and an input script replay a run exactly.
#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t seed);
    /// A float in [min, max], both ends included, whichever is larger.
    static float range(float min, float max);
    /// An integer in [min, max), the upper end excluded; min when the range is empty.
    static int range(int min, int max);
    /// A float in [0, 1].
    static float value();

private:
    static uint32_t next();
};

}  // namespace engine
