// The seeded random source: ranges and replay.
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

// Both tests seed the generator before drawing, because its state is shared through static calls
// and would otherwise depend on earlier draws. One checks bounds over many draws, the other
// compares two runs from the same seed.
TEST(Random, FloatRangesIncludeBothEndsIntRangesExcludeTheUpper) {
    Random::seed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = Random::range(2.0f, -2.0f);  // reversed ends are fine
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        sawLow |= v == 0;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty int range gives back its lower bound, even though the upper end is otherwise
    // excluded.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_FLOAT_EQ(Random::range(1.5f, 1.5f), 1.5f);
}

TEST(Random, TheSameSeedReplaysTheSameSequence) {
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::range(0, 1000));
    Random::seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::range(0, 1000), first[i]);
}
