/*
 * Tests the random helpers in two groups. Whatever starts from a seed has to give the same result
 * on every run, so those tests compare against fixed numbers, fixed orders or a second run with
 * the same seed. The draws without a seed can't be predicted and are checked for range, for being
 * permutations and for not repeating. A change to the seeded arithmetic shows up first in the
 * generator's check values and then in the deck orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <numeric>
#include <set>

#include "game/rules/Constants.h"
#include "game/rules/Randomizer.h"

namespace gin {
namespace {

// The two generators keep separate state: the draws from zero do not disturb the sequence of one.
TEST(SeededRandom, CheckValues) {
    SeededRandom zero(0), one(1);
    EXPECT_EQ(zero.Next(), 1559595546);
    EXPECT_EQ(zero.Next(), 1755192844);
    EXPECT_EQ(zero.Next(), 1649316166);
    EXPECT_EQ(one.Next(), 534011718);
    EXPECT_EQ(one.Next(), 237820880);
    EXPECT_EQ(one.Next(), 1002897798);
}

TEST(SeededRandom, SeedsAreTakenByAbsoluteValue) {
    auto firstValues = [](int32_t seed) {
        SeededRandom r(seed);
        std::vector<int32_t> v;
        for (int i = 0; i < 200; ++i) v.push_back(r.Next());  // past the table's first wrap
        return v;
    };
    EXPECT_EQ(firstValues(-1), firstValues(1));
    // The absolute value of INT_MIN does not fit into 32 bits, so this seed has to be folded onto
    // INT_MAX instead of overflowing.
    EXPECT_EQ(firstValues(INT_MIN), firstValues(INT_MAX));
    // Large seeds (a match seed after many rounds) make the first table entry negative.
    for (int32_t seed : {161803399, 900000000, INT_MAX}) {
        const auto v = firstValues(seed);
        EXPECT_EQ(v, firstValues(seed));
        for (int32_t x : v) {
            EXPECT_GE(x, 0);
            // INT_MAX itself is never returned, which keeps the scaled value of a bounded draw
            // below its upper limit.
            EXPECT_LT(x, INT_MAX);
        }
    }
}

TEST(SeededRandom, BoundedDraw) {
    SeededRandom a(42), b(42);
    // Both generators share a seed and stay in step only because a bounded draw uses up exactly
    // one raw value.
    for (int i = 0; i < 100; ++i) {
        const int32_t raw = b.Next();
        const int32_t bounded = a.Next(5, 17);
        // The raw value is scaled to a fraction below 1, stretched over the 12 possible results
        // and cut down. A raw 1559595546 gives about 0.726, then 8.7, then 8, and so 13.
        EXPECT_EQ(bounded, 5 + static_cast<int32_t>(raw * (1.0 / 2147483647) * 12));
        EXPECT_GE(bounded, 5);
        EXPECT_LT(bounded, 17);
    }
}

TEST(Randomizer, SeededDeckOrder) {
    EXPECT_EQ(Randomizer::GetRandomDeckFromSeed(0, 10), (std::vector<int>{4, 9, 7, 3, 5, 0, 2, 1, 6, 8}));
    // Zero cards is a valid request and yields an empty order, unlike the negative count below,
    // which yields no value.
    EXPECT_EQ(Randomizer::GetRandomDeckFromSeed(0, 0), std::vector<int>{});
    const auto deck = Randomizer::GetRandomDeckFromSeed(1234567, 52);
    ASSERT_TRUE(deck.has_value());
    EXPECT_EQ(deck, Randomizer::GetRandomDeckFromSeed(1234567, 52));
    std::vector<int> sorted = *deck;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(52);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // Seeds one step apart must not give the same deck.
    EXPECT_NE(*deck, *Randomizer::GetRandomDeckFromSeed(1234567 + Constants::SEED_INCREASE_STEP, 52));
}

// A failure is reported as such; the caller must not mistake it for "keep the order".
TEST(Randomizer, SeededDeckOrderFailureIsAResult) {
    EXPECT_FALSE(Randomizer::GetRandomDeckFromSeed(0, -1).has_value());
}

TEST(Randomizer, ShuffleArrayFromSeedMatchesTheDeckOrder) {
    std::vector<std::string> items;
    for (int i = 0; i < 10; ++i) items.push_back("card" + std::to_string(i));
    const std::vector<std::string> original = items;
    Randomizer::ShuffleArrayFromSeed(std::span<std::string>(items), 0);
    const std::vector<int> perm{4, 9, 7, 3, 5, 0, 2, 1, 6, 8};
    // The order names source positions: slot 0 receives the item that was at 4, so "card4" comes
    // first.
    for (std::size_t j = 0; j < perm.size(); ++j) EXPECT_EQ(items[j], original[static_cast<std::size_t>(perm[j])]);
}

TEST(Randomizer, EngineDrawsStayInRange) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        // The integer form leaves out its upper bound, so only 0 and 1 may appear; the float form
        // below may return its upper bound.
        const int x = Randomizer::GetRandomNumber(0, 2);
        ASSERT_TRUE(x == 0 || x == 1);
        seen.insert(x);
        const float f = Randomizer::GetRandomNumber(1.0f, 1.5f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 1.5f);
        ASSERT_TRUE(Randomizer::GetRandomDecision(100));
    }
    EXPECT_EQ(seen.size(), 2u);
    // An empty range returns its lower bound.
    EXPECT_EQ(Randomizer::GetRandomNumber(3, 3), 3);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0. After the correction the number reads as year,
    // month and day in decimal digits, the upper limit for a seed.
    const int d = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    for (int i = 0; i < 50; ++i) {
        const int seed = Randomizer::GetRandomSeed();
        ASSERT_GE(seed, 0);
        ASSERT_LT(seed, d + 1);  // the date may roll over during the test
    }
}

TEST(Randomizer, ShufflesArePermutations) {
    // A list of no items or one has nothing to swap and must come through unchanged.
    std::vector<int> empty, single{7}, many(20);
    std::iota(many.begin(), many.end(), 0);
    Randomizer::ShuffleList(empty);
    Randomizer::ShuffleList(single);
    Randomizer::ShuffleList(many);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single, std::vector<int>{7});
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // A shuffle that left 20 items in place would pass the check above; the chance that a real
    // one does is 1 in 20!.
    EXPECT_NE(many, expected);
}

TEST(Randomizer, OneSeedsFullDeckOrderIsPinned) {
    // Saved matches hold only their seed: the order a seed gives may never change.
    const auto order = Randomizer::GetRandomDeckFromSeed(12345, 52);
    // Checked first, since the order is dereferenced below.
    ASSERT_TRUE(order.has_value());
    const std::vector<int> pinned = {36, 13, 0,  1,  20, 14, 6,  48, 16, 31, 12, 10, 29, 34, 8,  42, 43, 45,
                                     22, 19, 46, 11, 28, 38, 41, 37, 33, 39, 9,  3,  32, 21, 24, 51, 25, 44,
                                     50, 30, 23, 40, 26, 7,  15, 27, 35, 2,  4,  5,  49, 47, 18, 17};
    EXPECT_EQ(*order, pinned);
}

TEST(Randomizer, NamesNeverRepeatInARow) {
    std::string last = Randomizer::GetRandomName();
    for (int i = 0; i < 100; ++i) {
        const std::string next = Randomizer::GetRandomName();
        ASSERT_NE(next, last);
        ASSERT_NE(std::find(Constants::namesArray.begin(), Constants::namesArray.end(), next), Constants::namesArray.end());
        // The remembered name is what the next draw has to avoid, so it must follow each call.
        EXPECT_EQ(Randomizer::lastUsedBotName(), next);
        last = next;
    }
}

}  // namespace
}  // namespace gin
