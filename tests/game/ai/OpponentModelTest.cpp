// The opponent model: the usefulness of a card to the human, the discard-pile keys, the human's
// near-melds and likely discards, and the weighted availability.
#include "tests/game/ai/BotTestKit.h"

namespace gin::bottest {
namespace {

// Melded 3-6 of diamonds and the eights; deadwood KS KH 2C (22 points, 12 after the worst discard).
constexpr const char* kHuman = "3D 4D 5D 6D 8C 8D 8H KS KH 2C";

// Both overloads must give the same score, with the base computed per call or cached once for all
// candidates. For KD, throwing a king from KS KH 2C leaves 10 + 2 = 12 points; with KD the kings
// form a set, and throwing 2C leaves 0.
TEST(OpponentModelTest, UsefulnessScoreOfACandidate) {
    struct Case {
        const char* candidate;
        int score;
        const char* why;
    };
    // JC scores nothing because the nearest club, 8C, is three values away, one more than the
    // distance that still counts.
    const Case cases[] = {
        {"KD", 512, "joins the kings: deadwood after discard 12 -> 0"},
        {"4C", 100, "two values from 2C, no gain"},
        {"JC", 0, "no card of its value, none of its suit within two"},
    };
    Position p;
    p.Human(kHuman);
    BotBrain brain = p.Brain();
    const BotBrain::OpponentBase base = brain.CacheOpponentBaseAnalysis();
    ASSERT_TRUE(base.complete());
    for (const Case& c : cases) {
        EXPECT_EQ(brain.GetOpponentUsefulnessScore(Card(c.candidate)), c.score) << c.candidate << ": " << c.why;
        EXPECT_EQ(brain.GetOpponentUsefulnessScore(Card(c.candidate), base), c.score) << c.candidate << " (cached)";
    }

    // Without a human hand the score is 0 and the base reports itself incomplete; neither call
    // fails.
    Position none;
    EXPECT_EQ(none.Brain().GetOpponentUsefulnessScore(Card("KD")), 0) << "no human hand";
    EXPECT_FALSE(none.Brain().CacheOpponentBaseAnalysis().complete());
}

TEST(OpponentModelTest, DiscardPileKeysLeaveTheTopCardOutOfTheBuriedOnes) {
    Position p;
    p.Pile("7H");
    EXPECT_TRUE(p.Brain().GetBuriedDiscardCardKeys().empty());
    EXPECT_TRUE(p.Brain().GetAllDiscardCardKeys().Contains(Card("7H")));

    // The last card listed is the top of the pile, so 7H is left out and the two cards under it
    // count as buried.
    p.Pile("2C 9S 7H");
    const CardKeyBits buried = p.Brain().GetBuriedDiscardCardKeys();
    EXPECT_EQ(buried.size(), 2);
    EXPECT_TRUE(buried.Contains(Card("2C")) && buried.Contains(Card("9S")) && !buried.Contains(Card("7H")));
}

TEST(OpponentModelTest, NearMeldCardsOfTheHumanAreKnownAndNeverPredictedDiscards) {
    Position p;
    // Melds 2-4 of clubs and the jacks; loose 7H 9H (two apart), QS, 5D.
    p.Human("2C 3C 4C JC JD JH 7H 9H QS 5D");
    BotBrain brain = p.Brain();
    const CardKeyBits near = brain.GetPlayerPairOrHalfPairCardKeys();
    EXPECT_TRUE(near.Contains(Card("7H")) && near.Contains(Card("9H")));
    EXPECT_FALSE(near.Contains(Card("QS")) || near.Contains(Card("5D")));
    EXPECT_TRUE(brain.GetPlayerMeldCardKeys().Contains(Card("JD")));

    // The argument is an upper limit: three are asked for, but the melds and the 7H 9H pair are
    // excluded, which leaves QS (10 points) ahead of 5D (5 points).
    const auto predicted = brain.PredictPlayerLikelyDiscardsData(3);
    ASSERT_EQ(predicted.size(), 2u) << "cards with a partner are never predicted";
    EXPECT_EQ(predicted[0], Card("QS").ToCardData());
    EXPECT_EQ(predicted[1], Card("5D").ToCardData());
    EXPECT_EQ(brain.PredictPlayerLikelyDiscardsData(1).size(), 1u);
    EXPECT_TRUE(brain.PredictPlayerLikelyDiscardsData(0).empty());
}

TEST(OpponentModelTest, WeightedAvailability) {
    CardKeyBits unobtainable;
    unobtainable.Add(Card("9C"));
    // The weights of several sources do not add up. 5H is in the first two lists and is also the
    // last argument, and gets 3, while 6H, in the same two lists, gets 4. KS gets 2 without being
    // in the first list, and 9C drops to 0 despite being in both.
    const CardWeights w = BotBrain::BuildWeightedAvailability(Data("5H 6H 7H 9C"), Data("5H 6H 9C"), Data("KS"),
                                                              unobtainable, Card("5H").ToCardData());
    struct Case {
        const char* card;
        int weight;
    };
    for (const Case c : {Case{"5H", 3}, Case{"6H", 4}, Case{"7H", 1}, Case{"KS", 2}, Case{"9C", 0}, Case{"2D", 0}})
        EXPECT_EQ(w.Get(Card(c.card).ToCardData()), c.weight) << c.card;
    EXPECT_EQ(BotBrain::GetWeightForValue(w, 6), 4);
    // Suit 2 is hearts. Values 0 and 14 lie one step outside Ace to King and weigh 0, so looking
    // at a neighbour of either end is allowed.
    EXPECT_EQ(BotBrain::GetWeight(w, 2, 0), 0) << "no value below the Ace";
    EXPECT_EQ(BotBrain::GetWeight(w, 2, 14), 0) << "no value above the King";
}

}  // namespace
}  // namespace gin::bottest
