// The hand evaluations: remaining potential, completable-meld counts, pair participation and the
// least useful pick.
#include "tests/game/ai/BotTestKit.h"

namespace gin::bottest {
namespace {

// Weight 1 for every listed card.
CardWeights Available(const std::string& text) {
    return BotBrain::BuildWeightedAvailability(Data(text), {}, {}, {}, std::nullopt);
}

TEST(HandPotentialTest, RemainingPotentialByAvailability) {
    struct Case {
        const char* hand;
        const char* available;
        int potential;
    };
    const Case cases[] = {
        {"5H 6H", "3H 4H 7H 8H", 32},
        {"5H 6H", "7H", 8},
        {"5H 7H", "6H", 16},          // the gap counts twice
        {"5H 7H", "3H 4H 8H 9H", 32},
        {"3S 5S 7S", "4S 6S", 30},     // the gapped triple beats either pair (24)
        {"AH 2H", "3H 4H QH KH", 16},  // nothing below the Ace, no wrap to the King
        {"QH KH", "JH AH", 8},         // nothing above the King
        {"KC KD", "KH KS", 20},        // set part: 10 x the other kings' weights
        {"5H", "4H 6H", 0},            // one card of a suit adds nothing
        {"", "4H", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BotBrain::CalculateRemainingHandPotential(Cards(c.hand), Available(c.available)), c.potential)
            << c.hand << " with " << c.available;
        EXPECT_EQ(BotBrain::CalculateRemainingHandPotential(Cards(c.hand), Data(c.available)), c.potential)
            << c.hand << " with " << c.available << " (list form)";
    }

    // The set part counts the weights themselves: an Ace among the next stock cards weighs 4.
    const CardWeights w = BotBrain::BuildWeightedAvailability(Data("AH AS"), Data("AS"), {}, {}, std::nullopt);
    EXPECT_EQ(BotBrain::CalculateRemainingHandPotential(Cards("AC AD"), w), 50);
}

TEST(HandPotentialTest, CompletableMeldCards) {
    auto keys = [](const std::string& text) {
        CardKeyBits set;
        for (const PlainCard& c : Cards(text)) set.Add(c);
        return set;
    };
    struct Case {
        const char* hand;
        const char* discarded;
        int count;
    };
    const Case cases[] = {
        {"5H 6H", "", 2},
        {"5H 6H", "4H 7H 5C 5D 6C 6D", 0},  // run closed on both sides, one suit left for each set
        {"5H 6H", "4H 5C 5D 6C 6D", 2},     // 5-7 of hearts still possible
        {"9C 9D", "9H", 2},
        {"9C 9D", "9H 9S 8C 10C 8D 10D", 0},
        {"KH QH", "JH KC KD QC QD", 0},     // no window above the King
    };
    for (const Case& c : cases)
        EXPECT_EQ(BotBrain::CalculateMaxCompletableMeldHandCardCountDiscardOnly(Cards(c.hand), keys(c.discarded)), c.count)
            << c.hand << " with " << c.discarded << " discarded";

    EXPECT_EQ(BotBrain::CalculateMaxCompletableMeldHandCardCount(Cards("5H 6H 9C"), Available("7H 9D 9S")), 3);
    EXPECT_EQ(BotBrain::CalculateMaxCompletableMeldHandCardCount(Cards("5H 6H 9C"), Available("7H 9D")), 2);
}

TEST(HandPotentialTest, ParticipationCounts) {
    const std::vector<PlainCard> c = Cards("3H 5H 7H 9C");
    const std::vector<CardPair> pairs = {{c[0], c[1], std::nullopt, PairType::SameColor},
                                         {c[1], c[2], std::nullopt, PairType::SameColor},
                                         {c[0], c[1], c[2], PairType::SameColorWithGap}};
    const auto counts = BotBrain::BuildPairParticipationCounts(pairs);
    EXPECT_EQ(counts.Count(c[0]), 2);
    EXPECT_EQ(counts.Count(c[1]), 3);
    EXPECT_TRUE(BotBrain::IsSharedPairCard(counts, c[2]));
    EXPECT_FALSE(BotBrain::IsSharedPairCard(counts, c[3]));
    EXPECT_TRUE(BotBrain::BuildPairParticipationCounts(pairs, {}).empty());
    // Only allowed cards count: without 5H the triple still counts 3H and 7H.
    EXPECT_EQ(BotBrain::BuildPairParticipationCounts(pairs, {c[0], c[2]}).Count(c[0]), 2);

    // Counts 2, 1, 1 and a candidate without a count: the two with 1, in candidate order.
    const std::vector<CardPair> more = {{c[0], c[1], std::nullopt, PairType::SameColor},
                                        {c[0], c[2], std::nullopt, PairType::SameColor}};
    EXPECT_EQ(Names(BotBrain::GetMinParticipationCards(BotBrain::BuildPairParticipationCounts(more),
                                                       {c[3], c[2], c[0], c[1]})),
              "7H 5H");
}

TEST(HandPotentialTest, BestDiscardByUsefulnessThenPoints) {
    Position p;
    // Nobody to help: every score is 0, so the most points win, the first on equal points.
    EXPECT_EQ(Name(p.Brain().PickBestDiscardByOpponentAndPoints(Cards("5C QD KS"))), "QD");
    EXPECT_EQ(Name(p.Brain().PickBestDiscardByOpponentAndPoints({})), "none");

    // The human holds KH and KC: the KS would complete their set.
    p.Human("KH KC 2D 3D 4D 7S 8S 9S 5H 6C");
    EXPECT_EQ(Name(p.Brain().PickBestDiscardByOpponentAndPoints(Cards("KS QD 5C"))), "QD");

    // The card just taken from the discard pile goes only when nothing else is offered.
    p.Taken("QD", false);
    EXPECT_EQ(Name(p.Brain().PickBestDiscardByOpponentAndPoints(Cards("KS QD 5C"))), "5C");
    EXPECT_EQ(Name(p.Brain().PickBestDiscardByOpponentAndPoints(Cards("QD"))), "QD");
}

TEST(HandPotentialTest, PairPotentialSoonBonusAndDiscardPenalty) {
    const std::vector<PlainCard> c = Cards("5H 7H 9H 8C 8D");
    const CardPair gapped{c[0], c[1], std::nullopt, PairType::SameColor};
    const CardPair triple{c[0], c[1], c[2], PairType::SameColorWithGap};
    const CardPair eights{c[3], c[4], std::nullopt, PairType::SameValue};
    EXPECT_EQ(BotBrain::CalculatePairPotential(gapped, Data("3H 6H 8H")), 8 * 4);
    EXPECT_EQ(BotBrain::CalculatePairPotential(triple, Data("6H 8H 7H")), 15 * 2);
    EXPECT_EQ(BotBrain::CalculatePairPotential(eights, Data("8H 8S 9S")), 20);
    EXPECT_EQ(BotBrain::CalculateSoonBonus(eights, Data("8H")), 20);
    EXPECT_EQ(BotBrain::CalculateSoonBonus(triple, Data("3H 4H JH 8C")), 6 * 3);
    EXPECT_EQ(BotBrain::CalculateDiscardPenalty(gapped, Data("3H 9H 10H")), 2 * 2);
    EXPECT_EQ(BotBrain::CalculateDiscardPenalty(gapped, {}), 0);
}

}  // namespace
}  // namespace gin::bottest
