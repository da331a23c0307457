// The plain-value hand analysis: maximal runs with a low Ace, sets of three and four, the choice
// between the two readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/steering/TutorialFeedingPlanner.h"

namespace gin {
namespace {

using P = TutorialFeedingPlanner;
using L = P::CardList;

constexpr CardData C(CardColor s, int v) { return {s, static_cast<CardValue>(v)}; }
constexpr auto kC = CardColor::clubs, kD = CardColor::diamonds, kH = CardColor::hearts, kS = CardColor::spades;

TEST(AnalyzeHandTest, MeldShapes) {
    struct Case {
        const char* name;
        L hand;
        std::vector<L> melds;
        int deadwood;
    };
    const Case cases[] = {
        {"empty", {}, {}, 0},
        {"five in a row are one run", {C(kH, 5), C(kH, 3), C(kH, 7), C(kH, 4), C(kH, 6)},
         {{C(kH, 3), C(kH, 4), C(kH, 5), C(kH, 6), C(kH, 7)}}, 0},
        {"A-2-3 is a run", {C(kS, 2), C(kS, 1), C(kS, 3)}, {{C(kS, 1), C(kS, 2), C(kS, 3)}}, 0},
        {"Q-K-A is not", {C(kS, 12), C(kS, 13), C(kS, 1)}, {}, 21},
        {"four of a rank are one set", {C(kC, 9), C(kD, 9), C(kH, 9), C(kS, 9), C(kS, 13)},
         {{C(kC, 9), C(kD, 9), C(kH, 9), C(kS, 9)}}, 10},
        // Runs first leaves 7♣ 7♦ (14); values first melds the sevens and leaves 5♥ 6♥ (11).
        {"values first when it leaves less",
         {C(kH, 5), C(kH, 6), C(kH, 7), C(kC, 7), C(kD, 7)}, {{C(kH, 7), C(kC, 7), C(kD, 7)}}, 11},
    };
    for (const Case& c : cases) {
        const P::HandAnalysis a = P::AnalyzeHand(c.hand);
        EXPECT_EQ(a.sequences, c.melds) << c.name;
        EXPECT_EQ(a.deadwoodScore, c.deadwood) << c.name;
    }
}

TEST(AnalyzeHandTest, EqualDeadwoodKeepsTheRunsFirstReadingAndHandOrder) {
    // The run 3-4-5 of hearts leaves two fours (8); the set of fours leaves 3 and 5 (8).
    const L hand = {C(kD, 4), C(kH, 4), C(kH, 3), C(kH, 5), C(kS, 4)};
    const P::HandAnalysis a = P::AnalyzeHand(hand);
    EXPECT_EQ(P::FindSequencesByValueFirst(hand).deadwoodScore, 8);
    EXPECT_EQ(a.sequences, (std::vector<L>{{C(kH, 3), C(kH, 4), C(kH, 5)}}));
    EXPECT_EQ(a.deadwood, (L{C(kD, 4), C(kS, 4)}));  // hand order
    EXPECT_EQ(a.deadwoodScore, 8);
}

// The analysis of lists without repeated cards takes a fast path; it must read every list exactly
// as the two searches do.
TEST(AnalyzeHandTest, FastReadingMatchesTheSearches) {
    std::mt19937 rng(2024);
    L deck;
    for (int s = 0; s < 4; ++s)
        for (int v = 1; v <= 13; ++v) deck.push_back(C(static_cast<CardColor>(s), v));
    auto reference = [](const L& hand, bool runsFirst) {
        P::CardSet used;
        std::vector<L> sequences;
        if (runsFirst) {
            P::SearchForRunSequences(hand, used, sequences);
            P::SearchForSetSequences(hand, used, sequences);
        } else {
            P::SearchForSetSequences(hand, used, sequences);
            P::SearchForRunSequences(hand, used, sequences);
        }
        return sequences;
    };
    for (int i = 0; i < 3000; ++i) {
        std::shuffle(deck.begin(), deck.end(), rng);
        const L hand(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(rng() % 16));
        EXPECT_EQ(P::FindSequencesByColorFirst(hand).sequences, reference(hand, true));
        EXPECT_EQ(P::FindSequencesByValueFirst(hand).sequences, reference(hand, false));
        // The shape (unmelded count, points, highest) is the analysis's.
        const P::HandAnalysis a = P::AnalyzeHand(hand);
        int highest = 0;
        for (const CardData& c : a.deadwood) highest = std::max(highest, P::GetCardPoints(static_cast<int>(c.value)));
        const P::HandShape expected{static_cast<int>(a.deadwood.size()), a.deadwoodScore, highest};
        EXPECT_EQ(P::ShapeOf(hand), expected);
        const CardData extra = deck[20];
        L with = hand;
        with.push_back(extra);
        EXPECT_EQ(P::ShapeWith(hand, extra), P::ShapeOf(with));
    }
    // A list holding a card twice is read by the searches themselves.
    const L twice = {C(kH, 5), C(kH, 6), C(kH, 5), C(kH, 7)};
    EXPECT_EQ(P::AnalyzeHand(twice).sequences, reference(twice, true));
    EXPECT_TRUE(P::AnalyzeHand(twice).deadwood.empty());
    EXPECT_EQ(P::ShapeOf(twice), P::HandShape{});
    EXPECT_EQ(P::ShapeWith({C(kH, 5), C(kH, 6)}, C(kH, 5)), P::ShapeOf({C(kH, 5), C(kH, 6), C(kH, 5)}));
}

TEST(AnalyzeHandTest, CardPoints) {
    EXPECT_EQ(P::GetCardPoints(1), 1);
    EXPECT_EQ(P::GetCardPoints(9), 9);
    for (int v : {10, 11, 12, 13}) EXPECT_EQ(P::GetCardPoints(v), 10);
}

}  // namespace
}  // namespace gin
