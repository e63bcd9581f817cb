// Tests of the random generator: its exact sequence and its range.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace platform {
namespace {

// Holds the generator to fixed numbers, to ranges with nothing in them and to an even spread.
// Seeds are compared as well as draws, because the seed one draw leaves is where the next one
// starts.
TEST(Random, FollowsTheLinearCongruentialSequence) {
    // Seeds and draws worked out by hand: seed = seed * 134775813 + 1 mod 2^32,
    // draw = seed * n / 2^32.
    const struct {
        std::int32_t n;
        std::uint32_t seed;
        std::int32_t draw;
    } steps[] = {{50, 1u, 0},           {50, 134775814u, 1},
                 {50, 3698175007u, 43}, {1000, 870078620u, 202},
                 {7, 1172187917u, 1},   {2147483647, 2884733762u, 1442366880}};
    // A new generator must start at seed 0: the first step then leaves 0 * 134775813 + 1 = 1 and
    // draws 1 * 50 / 2^32 = 0.
    Random random;
    for (const auto& step : steps) {
        EXPECT_EQ(step.draw, random.Next(step.n)) << "draw below " << step.n;
        EXPECT_EQ(step.seed, random.Seed());
    }
    random.SetSeed(0xDEADBEEF);
    EXPECT_EQ(18, random.Next(50));
    EXPECT_EQ(0x5F4FF6ACu, random.Seed());
    EXPECT_EQ(8, random.Next(50));
}

TEST(Random, EmptyRangeGivesZeroAndKeepsTheSeed) {
    Random random;
    random.SetSeed(12345);
    for (const std::int32_t n : {0, -1, -2147483647 - 1}) {
        EXPECT_EQ(0, random.Next(n)) << "n = " << n;
        EXPECT_EQ(12345u, random.Seed());
    }
}

TEST(Random, DrawsCoverTheRangeEvenly) {
    Random random;
    random.SetSeed(987654321);
    std::array<int, 50> counts{};
    for (int i = 0; i < 50000; ++i) {
        const std::int32_t draw = random.Next(50);
        // These asserts end the test before a draw out of range could index past counts.
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 50);
        ++counts[draw];
    }
    for (int value = 0; value < 50; ++value) {
        // 50000 draws over 50 values average 1000 each, and the fixed seed makes the counts repeat
        // on every run.
        EXPECT_GT(counts[value], 800) << "value " << value;
        EXPECT_LT(counts[value], 1200) << "value " << value;
    }
}

} // namespace
} // namespace platform
