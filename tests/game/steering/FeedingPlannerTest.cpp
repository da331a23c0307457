// The feeding planner: normalisation, the plans per target, the extension cards, the candidate
// choice, the first-round rule, and the half-sequence search and planner.
#include "SteeringTestKit.h"

namespace steeringtest {
namespace {

using P = gin::TutorialFeedingPlanner;
using HalfType = P::HalfSequenceType;

class FeedingPlannerTest : public SteeringTest {
protected:
    void SetUp() override {
        SteeringTest::SetUp();
        Flow().totalRoundsCount = 5;  // away from the first round's rule unless a test asks for it
    }
    // Grows `hand` by the plan's cards one at a time and reports the shape after each.
    static std::vector<std::size_t> UnmeldedAlongPlan(CardList hand, const CardList& plan) {
        std::vector<std::size_t> out;
        for (const CardData& c : plan) {
            hand.push_back(c);
            out.push_back(P::AnalyzeHand(hand).deadwood.size());
        }
        return out;
    }
};

TEST_F(FeedingPlannerTest, NormalisingAnElevenCardHand) {
    struct Case { const char* hand; const char* expected; };
    const Case cases[] = {
        // Everything melded: the last card goes.
        {"H-A H-2 H-3 C-7 D-7 S-7 S-9 S-10 S-J S-Q S-K", "H-A H-2 H-3 C-7 D-7 S-7 S-9 S-10 S-J S-Q"},
        // The highest unmelded card goes, the first of equals.
        {"H-A H-2 H-3 C-7 D-7 S-7 S-9 S-10 S-J D-K C-Q", "H-A H-2 H-3 C-7 D-7 S-7 S-9 S-10 S-J C-Q"},
        {"H-A H-2 H-3 C-7", "H-A H-2 H-3 C-7"},
    };
    for (const Case& c : cases) EXPECT_EQ(P::NormalizeHandTo10Cards(Cards(c.hand)), Cards(c.expected)) << c.hand;

    // Planning normalises exactly eleven cards.
    const CardList eleven = Cards("H-A H-2 H-3 C-7 D-7 S-7 S-9 S-10 S-J D-K C-Q");
    const CardList stock = DeckWithout(eleven);
    EXPECT_EQ(P::AnalyzeAndCreatePlan(&stock, eleven, 1, 4).requiredCards,
              P::AnalyzeAndCreatePlan(&stock, P::NormalizeHandTo10Cards(eleven), 1, 4).requiredCards);
}

TEST_F(FeedingPlannerTest, TargetsWithoutAPlan) {
    const CardList hand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 C-A S-K");
    const CardList stock = DeckWithout(hand);
    for (int target : {-1, 3, 4}) {
        P::FeedingPlan plan = P::AnalyzeAndCreatePlan(&stock, hand, target, 8);
        EXPECT_TRUE(plan.IsCompleted()) << target;
        EXPECT_EQ(plan.originalCardCount, 0);
        EXPECT_EQ(plan.GetNextCard(), std::nullopt);
    }
}

TEST_F(FeedingPlannerTest, GinShapeHandGetsExtensionsFirstAndNeverABigGin) {
    // Runs D2-4 and H4-6, the set of nines without hearts, and the King of spades alone.
    const CardList hand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 S-K");
    const CardList stock = DeckWithout(hand);
    P::FeedingPlan plan = P::AnalyzeAndCreatePlan(&stock, hand, 1, 8);
    ASSERT_EQ(plan.requiredCards.size(), 8u);
    EXPECT_EQ(CardList(plan.requiredCards.begin(), plan.requiredCards.begin() + 5), Cards("D-A D-5 H-3 H-7 H-9"));
    for (std::size_t unmelded : UnmeldedAlongPlan(hand, plan.requiredCards)) EXPECT_GE(unmelded, 1u);
    EXPECT_EQ(plan.blockedCards, plan.requiredCards);
    EXPECT_EQ(plan.originalCardCount, 8);
    EXPECT_EQ(plan.GetNextCard(), Card("D-A"));
    EXPECT_EQ(plan.requiredCards.size(), 7u);
    EXPECT_EQ(plan.blockedCards.size(), 8u);

    // An extension card that is no longer available is passed over.
    CardList without = stock;
    std::erase(without, Card("D-5"));
    EXPECT_EQ(P::AnalyzeAndCreatePlan(&without, hand, 1, 4).requiredCards, Cards("D-A H-3 H-7 H-9"));
    // A budget of 0 plans nothing.
    EXPECT_TRUE(P::AnalyzeAndCreatePlan(&stock, hand, 1, 0).requiredCards.empty());
}

TEST_F(FeedingPlannerTest, GinOfAFullyMeldedHandIsEmpty) {
    // Every helpful card would meld all eleven cards, which overshoots a gin.
    const CardList hand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 D-5");
    const CardList stock = DeckWithout(hand);
    EXPECT_TRUE(P::AnalyzeAndCreatePlan(&stock, hand, 1, 6).requiredCards.empty());
}

TEST_F(FeedingPlannerTest, KnockReadyHandNeverReachesGinShape) {
    const CardList hand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 C-A S-2");
    const CardList stock = DeckWithout(hand);
    const P::FeedingPlan plan = P::AnalyzeAndCreatePlan(&stock, hand, 0, 6);
    ASSERT_EQ(plan.requiredCards.size(), 6u);
    EXPECT_EQ(CardList(plan.requiredCards.begin(), plan.requiredCards.begin() + 3), Cards("H-3 H-7 H-9"));
    for (std::size_t unmelded : UnmeldedAlongPlan(hand, plan.requiredCards)) EXPECT_GE(unmelded, 2u);
}

TEST_F(FeedingPlannerTest, KnockPlanCutsPointsWithoutReachingGinShape) {
    // Three high unmelded cards: the plan lowers the points without leaving one card or none.
    const CardList hand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-Q S-K C-J H-8");
    const CardList stock = DeckWithout(hand);
    const P::FeedingPlan plan = P::AnalyzeAndCreatePlan(&stock, hand, 0, 5);
    ASSERT_FALSE(plan.requiredCards.empty());
    EXPECT_EQ(plan.requiredCards.front(), Card("H-7"));  // takes the Eight into a run: 8 points less
    EXPECT_LE(plan.requiredCards.size(), 5u);
    for (std::size_t unmelded : UnmeldedAlongPlan(hand, plan.requiredCards)) EXPECT_GE(unmelded, 2u);
    EXPECT_TRUE(P::AnalyzeAndCreatePlan(&stock, hand, 0, 0).requiredCards.empty());
}

TEST_F(FeedingPlannerTest, CandidateChoice) {
    const CardList pair = Cards("C-9 D-9");
    // No candidates given: the whole deck, the first best card in deck order.
    const CardList none;
    EXPECT_EQ(P::FindBestCardToReduceDeadwood(pair, &none, nullptr), Card("H-9"));
    EXPECT_EQ(P::FindBestCardToReduceDeadwood(pair, nullptr, nullptr), Card("H-9"));
    // Equal gains: the earliest of the given list.
    const CardList given = Cards("S-9 H-9");
    EXPECT_EQ(P::FindBestCardToReduceDeadwood(pair, &given, nullptr), Card("S-9"));
    // Excluding big-gin shapes leaves only half-sequence partners: the one with most matches.
    const std::vector<int> noBigGin = {0};
    const CardList partners = Cards("C-10 D-8 S-9");
    EXPECT_EQ(P::FindBestCardToReduceDeadwood(pair, &partners, &noBigGin), Card("C-10"));
    EXPECT_EQ(P::FindBestCardToReduceDeadwood(pair, &given, &noBigGin), std::nullopt);

    testsupport::LogCapture log;
    EXPECT_EQ(P::FindBestCardToReduceDeadwoodScore(pair, &none, false), std::nullopt);
    EXPECT_TRUE(log.has("Available cards list is null or empty.", engine::LogType::Error));
    EXPECT_EQ(P::FindBestCardToReduceDeadwoodScore(Cards("C-9 D-9 S-K"), &given, false), Card("S-9"));
    EXPECT_EQ(P::FindBestCardToReduceDeadwoodScore(Cards("C-9 D-9"), &given, true), std::nullopt);
}

TEST_F(FeedingPlannerTest, ExtensionCardQueries) {
    EXPECT_EQ(P::FindMissingCardForSet(Cards("C-7 D-7 H-7"), {}), Card("S-7"));
    EXPECT_EQ(P::FindMissingCardForSet(Cards("C-7 D-7 H-7"), Cards("S-6 S-7 S-8")), std::nullopt);
    EXPECT_EQ(P::FindMissingCardForSet(Cards("C-7 D-7 H-7 S-7"), {}), std::nullopt);
    EXPECT_EQ(P::FindMissingCardForSet(Cards("C-7 D-7"), {}), std::nullopt);
    EXPECT_EQ(P::FindCardsToExtendRun(Cards("H-A H-2 H-3"), {}), Cards("H-4"));
    EXPECT_EQ(P::FindCardsToExtendRun(Cards("H-K H-J H-Q"), {}), Cards("H-10"));
    EXPECT_EQ(P::FindCardsToExtendRun(Cards("H-5 H-6 H-7"), Cards("H-4")), Cards("H-8"));
    EXPECT_TRUE(P::IsSameSuitSequence(Cards("H-5 H-3 H-4")));
    EXPECT_FALSE(P::IsSameSuitSequence(Cards("H-3 H-4 D-5")));
    EXPECT_FALSE(P::IsSameSuitSequence(Cards("H-3 H-5 H-6")));
    EXPECT_FALSE(P::IsSameSuitSequence(Cards("H-3 H-4")));

    // A set whose missing card sits in the hand's run offers no card; the run offers both ends.
    const CardList hand = Cards("C-7 D-7 H-7 S-6 S-7 S-8 D-K");
    const CardList stock = DeckWithout(hand);
    CardList plan;
    P::FillExtensionCards(hand, P::AnalyzeHand(hand), plan, 2, &stock, 1);
    EXPECT_EQ(plan, Cards("S-5 S-9"));
}

TEST_F(FeedingPlannerTest, FirstRoundGinPlanAvoidsKnockReadyHands) {
    // Already knock-ready with four unmelded cards: every helpful card keeps it knock-ready.
    const CardList hand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 C-A S-2");
    const CardList stock = DeckWithout(hand);
    Flow().Initialize();
    Flow().totalRoundsCount = 1;
    Executor().currentTurn = 2;
    EXPECT_TRUE(P::AnalyzeAndCreatePlan(&stock, hand, 1, 3).requiredCards.empty());
    Executor().currentTurn = 3;
    EXPECT_EQ(P::AnalyzeAndCreatePlan(&stock, hand, 1, 3).requiredCards.front(), Card("C-2"));
    Executor().currentTurn = 0;
    Flow().totalRoundsCount = 2;
    EXPECT_EQ(P::AnalyzeAndCreatePlan(&stock, hand, 1, 3).requiredCards.front(), Card("C-2"));
}

TEST_F(FeedingPlannerTest, HalfSequences) {
    using H = P::HalfSequenceInfo;
    struct Case { const char* list; std::vector<H> expected; };
    const Case cases[] = {
        {"H-A H-2", {{Cards("H-A H-2"), Cards("H-3"), HalfType::AdjacentPair}}},
        {"H-Q H-K", {{Cards("H-Q H-K"), Cards("H-J"), HalfType::AdjacentPair}}},
        {"H-5 H-7", {{Cards("H-5 H-7"), Cards("H-6"), HalfType::GapPair}}},
        // The Six between them: two adjacent pairs, no gap pair.
        {"H-5 H-7 H-6",
         {{Cards("H-6 H-7"), Cards("H-8"), HalfType::AdjacentPair}, {Cards("H-5 H-6"), Cards("H-4"), HalfType::AdjacentPair}}},
        {"C-8 D-8", {{Cards("C-8 D-8"), Cards("H-8 S-8"), HalfType::Pair}}},
        {"C-8 D-8 H-8", {}},
        {"S-2 D-9 C-K", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(P::FindHalfSequencesFromDeadwood(Cards(c.list)), c.expected) << c.list;
    // A whole-hand search over a run of three.
    EXPECT_EQ(P::FindHalfSequences(Cards("S-4 S-5 S-6"), {}),
              (std::vector<H>{{Cards("S-4 S-5"), Cards("S-3"), HalfType::AdjacentPair},
                              {Cards("S-5 S-6"), Cards("S-7"), HalfType::AdjacentPair}}));
    EXPECT_EQ(P::FindIsolatedDeadwood(Cards("H-2 H-4 C-9 D-J S-9")), Cards("D-J"));
    const CardList stock = Cards("H-3 C-5 S-K");
    EXPECT_EQ(P::FindIsolatedCard(Cards("H-2 C-4"), &stock), Card("S-K"));
    EXPECT_EQ(P::FindCardThatCanCombineWithSequences(Cards("H-A H-2"), {}, &stock), Card("H-3"));
}

TEST_F(FeedingPlannerTest, BigGinHalfSequencePlannerOpening) {
    const CardList melds = Cards("H-4 H-5 H-6 C-9 D-9 S-9");
    // D-J D-Q wants D-10 or D-K; with D-10 the rest (S-K C-8 H-10) stays far from a knock.
    CardList hand = melds;
    for (const CardData& c : Cards("D-J D-Q S-K C-8 H-10")) hand.push_back(c);
    const P::HandAnalysis analysis = P::AnalyzeHand(hand);
    const auto halves = P::FindHalfSequencesFromDeadwood(analysis.deadwood);
    const CardList isolated = P::FindIsolatedDeadwood(analysis.deadwood);
    const CardList stock = DeckWithout(hand);
    EXPECT_EQ(P::PlanForBigGinWithHalfSequenceOptimization(nullptr, hand, analysis, halves, isolated, 5), std::nullopt);
    // The opening card is taken even without a budget.
    EXPECT_EQ(P::PlanForBigGinWithHalfSequenceOptimization(&stock, hand, analysis, halves, isolated, 0), Cards("D-10"));
    const auto planned = P::PlanForBigGinWithHalfSequenceOptimization(&stock, hand, analysis, halves, isolated, 5);
    ASSERT_TRUE(planned);
    EXPECT_EQ(planned->front(), Card("D-10"));
    EXPECT_LE(planned->size(), 5u);

    // A required card that leaves gin shape ends that half sequence, even when its next card would do.
    const CardList small = Cards("H-4 H-5 H-6 C-9 D-9 S-9 C-2 D-2 S-10");
    const CardList avail = Cards("H-2 S-8");
    const P::HandAnalysis a = P::AnalyzeHand(small);
    const P::HalfSequenceInfo twos{Cards("C-2 D-2"), Cards("H-2 S-8"), HalfType::Pair};
    const P::HalfSequenceInfo reversed{Cards("C-2 D-2"), Cards("S-8 H-2"), HalfType::Pair};
    EXPECT_EQ(P::PlanForBigGinWithHalfSequenceOptimization(&avail, small, a, {twos}, {}, 0), std::nullopt);
    EXPECT_EQ(P::PlanForBigGinWithHalfSequenceOptimization(&avail, small, a, {reversed}, {}, 0), Cards("S-8"));
}

}  // namespace
}  // namespace steeringtest
