/*
 * Pins down the engine's random source: which bounds its ranges include, that a seed fixes the
 * sequence, and that GUIDs do not depend on it. The source is shared static state, so the tests
 * seed it before drawing from it.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/base/Guid.h"
#include "engine/base/Random.h"

using engine::Random;

namespace {

TEST(Random, IntegerRangesExcludeTheUpperBoundAndReachEveryOtherValue) {
    Random::InitState(7);
    struct Case { int min, max; };
    for (const auto& c : {Case{0, 3}, Case{-2, 2}, Case{10, 11}, Case{-5, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        // The ranges hold at most four values, so 2000 draws from a sound generator reach them
        // all, and the fixed seed makes the outcome repeatable.
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds give (max, min].
    for (int i = 0; i < 200; ++i) {
        // Allows 1, 2 and 3 but not 0: the first argument stays included and the second excluded,
        // as with ordered bounds.
        const int v = Random::Range(3, 0);
        ASSERT_GT(v, 0);
        ASSERT_LE(v, 3);
    }
    // The widest span stays in range.
    for (int i = 0; i < 200; ++i) {
        // The span is 4294967295, too large for a signed 32-bit int, so a plain int subtraction
        // would overflow.
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangesIncludeBothBounds) {
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
        const float swapped = Random::Range(2.0f, 1.0f);
        ASSERT_GE(swapped, 1.0f);
        ASSERT_LE(swapped, 2.0f);
    }
    EXPECT_EQ(Random::Range(0.25f, 0.25f), 0.25f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [](int seed) {
        Random::InitState(seed);
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            // Mixing integer and float draws also checks that each kind advances the sequence in a
            // repeatable way.
            out.push_back(Random::Range(0, 1000));
            out.push_back(Random::value());
            out.push_back(Random::Range(-10.0f, 10.0f));
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_EQ(draw(-1), draw(-1));
    EXPECT_NE(draw(42), draw(43));
    // Saved matches keep only a seed and rebuild their deal from it, so the generator's output for
    // a seed must never change between versions.
    Random::InitState(1);
    // Braced initialisers are evaluated left to right, so the three draws land in the array in
    // sequence order.
    const uint32_t first[] = {Random::NextUInt(), Random::NextUInt(), Random::NextUInt()};
    EXPECT_EQ(first[0], 3690984874u);
    EXPECT_EQ(first[1], 2346916618u);
    EXPECT_EQ(first[2], 2899782266u);
}

TEST(Guid, IsARandomVersion4GuidInLowerCase) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        // Reseeding before each GUID would make them all equal if they came from this source; the
        // set would then hold 1 entry, not 1000.
        Random::InitState(5);  // the engine's random source does not drive GUIDs
        const std::string g = engine::NewGuid();
        ASSERT_TRUE(std::regex_match(g, form)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
