/*
 * Pins the exact output of a seeded generator whose single seed is shared by the int, int64 and
 * float draws. A draw first steps the seed as CalSeed does, seed * 214013 + 2531011 with 32-bit
 * wrap, then maps the new seed into the range. Integer ranges exclude their maximum, float ranges
 * include it. Expected numbers are literal, so a change in the formula or in the number of steps
 * shows up at once.
 */
#include "framework/core/random/RandomHelper.h"

#include <gtest/gtest.h>

#include <set>

namespace vantor {
namespace {

// The seed is static state, so it is saved and put back to keep these tests from disturbing
// others.
class RandomHelperTest : public testing::Test {
protected:
    void SetUp() override { saved_ = RandomHelper::seed(); }
    void TearDown() override { RandomHelper::setSeed(saved_); }
    int32_t saved_ = 0;
};

TEST_F(RandomHelperTest, ReproducesTheSequence) {
    RandomHelper::setSeed(0);
    EXPECT_EQ(RandomHelper::Range(0, 100), 58);
    EXPECT_EQ(RandomHelper::seed(), 2531011);
    RandomHelper::setSeed(0);
    // Seed 0 steps to 2531011, whose upper 16 bits are 38; dividing by 65535 lets the largest
    // value reach 1.
    EXPECT_EQ(RandomHelper::Range(0.0f, 1.0f), 38.0f / 65535.0f);

    RandomHelper::setSeed(1);
    for (int expected : {79, 8, 87, 81, 43}) EXPECT_EQ(RandomHelper::Range(0, 100), expected);

    // Mixed draws share one stream.
    RandomHelper::setSeed(12345);
    EXPECT_EQ(RandomHelper::Range(0, 52), 32);
    EXPECT_EQ(RandomHelper::Range(0.1f, 0.2f), 0x1.08b03cp-3f);
    EXPECT_EQ(RandomHelper::Range(int64_t{-5}, int64_t{1000000000000}), 456972495);
    EXPECT_EQ(RandomHelper::Range(-10, -3), -10);
    EXPECT_EQ(RandomHelper::Range(-1.0f, 1.0f), 0x1.6c497p-3f);
    EXPECT_EQ(RandomHelper::seed(), -1765508516);
}

TEST_F(RandomHelperTest, PrecisionFactorScalesExactlyToOne) {
    // The factor is a rounded float, so this confirms that the largest 16-bit draw still lands on
    // the maximum itself.
    EXPECT_EQ(65535.0f * RandomHelper::precisionFactor, 1.0f);
}

TEST_F(RandomHelperTest, FixedResultsStillAdvance) {
    struct Case {
        int32_t min, max, expected;
    };
    // Equal, reversed and one-wide ranges return the minimum but still use up one step. Skipping
    // it would shift the draws that follow.
    for (const Case& c : {Case{5, 5, 5}, Case{5, 3, 5}, Case{0, 1, 0}}) {
        RandomHelper::setSeed(7);
        EXPECT_EQ(RandomHelper::Range(c.min, c.max), c.expected);
        EXPECT_EQ(RandomHelper::seed(), RandomHelper::CalSeed(7));
    }
    RandomHelper::setSeed(7);
    EXPECT_EQ(RandomHelper::Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(RandomHelper::Range(3.0f, 1.0f), 3.0f);
    EXPECT_EQ(RandomHelper::Range(int64_t{9}, int64_t{9}), 9);
    EXPECT_EQ(RandomHelper::seed(), RandomHelper::CalSeed(RandomHelper::CalSeed(RandomHelper::CalSeed(7))));
}

TEST_F(RandomHelperTest, FloatDrawReachesBothEnds) {
    RandomHelper::setSeed(1880880705);  // steps to a seed whose top 16 bits are all set
    EXPECT_EQ(RandomHelper::Range(0.0f, 1.0f), 1.0f);
    RandomHelper::setSeed(-1586432447);  // steps to 0
    EXPECT_EQ(RandomHelper::Range(0.0f, 1.0f), 0.0f);
}

TEST_F(RandomHelperTest, IntegerBoundsHold) {
    RandomHelper::setSeed(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = RandomHelper::Range(8, 13);
        ASSERT_GE(v, 8);
        ASSERT_LT(v, 13);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    // A negative seed still gives a non-negative mix.
    RandomHelper::setSeed(INT32_MIN);
    // The remainder of a negative number is negative in C++, so a seed used with its sign would
    // break the lower bound.
    for (int i = 0; i < 100; ++i) {
        const int v = RandomHelper::Range(0, 360);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 360);
    }
}

TEST_F(RandomHelperTest, SeededOneOffLeavesSharedStream) {
    RandomHelper::setSeed(4242);
    const int plain = RandomHelper::Range(0, 1000);
    RandomHelper::setSeed(4242);
    // The third argument is a seed here, whereas in CustomRandomHelper it is a step. The result
    // depends on that seed alone, so repeating the call repeats the 6.
    EXPECT_EQ(RandomHelper::Range(0, 10, 77), 6);
    EXPECT_EQ(RandomHelper::Range(0, 10, 77), 6);
    EXPECT_EQ(RandomHelper::Range(0.0f, 1.0f, 0), 38.0f / 65535.0f);
    EXPECT_EQ(RandomHelper::seed(), 4242);
    EXPECT_EQ(RandomHelper::Range(0, 1000), plain);
}

TEST_F(RandomHelperTest, CalSeedTouchesNoState) {
    RandomHelper::setSeed(5);
    EXPECT_EQ(RandomHelper::CalSeed(0), 2531011);
    EXPECT_EQ(RandomHelper::CalSeed(-1), static_cast<int32_t>(0u - 214013u + 2531011u));
    EXPECT_EQ(RandomHelper::seed(), 5);
}

TEST_F(RandomHelperTest, GridDraws) {
    RandomHelper::setSeed(3);
    std::set<int> ints;
    // Grid draws include both ends: 0 to 10 in steps of 5 has three values. With a fixed start
    // seed, 300 draws give the same set on every run.
    for (int i = 0; i < 300; ++i) ints.insert(CustomRandomHelper::Range(0, 10, 5));
    EXPECT_EQ(ints, (std::set<int>{0, 5, 10}));
    std::set<int> down;
    for (int i = 0; i < 300; ++i) down.insert(CustomRandomHelper::Range(10, 0, -5));
    EXPECT_EQ(down, (std::set<int>{0, 5, 10}));
    EXPECT_EQ(CustomRandomHelper::Range(4, 9, 0), 4);
    std::set<float> floats;
    for (int i = 0; i < 300; ++i) floats.insert(CustomRandomHelper::Range(0.0f, 1.0f, 0.25f));
    // Multiples of 0.25 are exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(floats, (std::set<float>{0, 0.25f, 0.5f, 0.75f, 1.0f}));

    const int32_t before = RandomHelper::seed();
    EXPECT_EQ(CustomRandomHelper::Range(1.0f, 3.0f, 0.0f), 1.0f);  // step 0: quotient infinite
    EXPECT_EQ(RandomHelper::seed(), RandomHelper::CalSeed(before));    // still one step
}

}  // namespace
}  // namespace vantor
