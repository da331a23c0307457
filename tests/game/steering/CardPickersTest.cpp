// The stock-draw card pickers and win predicates, and the steering's hand-structure evaluations.
#include <optional>
#include <set>

#include "engine/core/GameObject.h"
#include "game/cards/Card.h"

#include "SteeringTestKit.h"

namespace steeringtest {
namespace {

using M = gin::GameInterferenceManager;

class CardPickersTest : public SteeringTest {
public:
    void SetUp() override {
        SteeringTest::SetUp();
        Flow().Initialize();
        Executor().currentRoundNumber = 30;
    }
};

TEST_F(CardPickersTest, FirstRoundHarmfulCardsAreCourtCardsForThePlayerAndMiddleRanksForTheComputer) {
    Executor().StartNewRoundByGIM(1);
    Executor().currentPlayerHand = Cards("H-9 S-9 D-9 C-9 C-10 H-10 C-5 S-5 D-Q S-K");
    Executor().currentAIHand = Cards("C-6 C-7 C-8 S-2 C-2 H-2 D-6 S-3 C-A H-A");
    const CardList stock = Cards("H-3 S-Q H-K D-7 H-8 S-A");
    for (int turn : {0, 2}) {
        Executor().currentTurn = turn;
        for (int id : Answers([&] { return Executor().GetHarmfulCard(stock, true); }))
            EXPECT_TRUE(Ids("S-Q H-K").contains(id)) << turn;
    }
    Executor().currentTurn = 3;  // later the whole stock is open again
    std::set<int> later = Answers([&] { return Executor().GetHarmfulCard(stock, true); }, 80);
    for (int court : Ids("S-Q H-K")) later.erase(court);
    EXPECT_FALSE(later.empty());
    Executor().currentTurn = 7;
    for (int id : Answers([&] { return Executor().GetHarmfulCard(stock, false); }))
        EXPECT_TRUE(Ids("D-7 H-8").contains(id));
    // Nothing of the kind in the stock: the whole stock.
    EXPECT_EQ(Answers([&] { return Executor().GetHarmfulCard(Cards("H-3"), false); }), Ids("H-3"));
    EXPECT_EQ(Executor().GetHarmfulCard({}, true), std::nullopt);
}

TEST_F(CardPickersTest, KeepBelowCard) {
    Executor().currentPlayerHand = Cards("C-2 C-3 C-4 D-5 D-6 S-Q H-Q D-J C-10 S-6");  // 57
    Executor().currentAIHand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 S-K");      // the King alone
    // Scores 14, 12 and 12 with the King; D-5 would leave the King alone (a gin) and is skipped.
    const CardList stock = Cards("S-4 H-2 S-2 D-5");
    auto pick = [&] { return Executor().GetCardToKeepAIDeadwoodBelowPlayer(stock); };
    Executor().currentTurn = 3;
    EXPECT_EQ(Answers(pick), Ids("H-2 S-2"));
    Executor().currentTurn = 4;
    EXPECT_EQ(Answers(pick), Ids("S-4 H-2 S-2"));
    Executor().currentPlayerHand = Cards("C-2 C-3 C-4 D-5 D-6 D-7 S-8 S-9 S-10 H-A");  // 1 point
    EXPECT_EQ(pick(), std::nullopt);
    Executor().currentPlayerHand.clear();
    EXPECT_EQ(pick(), std::nullopt);
}

TEST_F(CardPickersTest, BestDeadwoodReduction) {
    const CardList hand = Cards("C-4 C-5 D-9 H-9 S-2 H-J D-K C-Q S-7 H-3");
    // C-6 cuts 9 points, S-9 and C-9 cut 18 each: the first of them.
    EXPECT_EQ(Executor().GetBestDeadwoodReductionCard(Cards("C-6 S-9 C-9 D-2"), hand, true), Card("S-9"));
    // Nothing cuts: any card.
    EXPECT_EQ(Answers([&] { return Executor().GetBestDeadwoodReductionCard(Cards("D-2 H-7"), hand, true); }),
              Ids("D-2 H-7"));
    EXPECT_EQ(Executor().GetBestDeadwoodReductionCard({}, hand, true), std::nullopt);
    // In a configured round the other seat's planned cards stay with it while another card is left.
    Executor().StartNewRoundByGIM(7);
    Executor().aiFeedingPlan = gin::TutorialFeedingPlanner::FeedingPlan{};
    Executor().aiFeedingPlan->requiredCards = Cards("S-9");
    EXPECT_EQ(Executor().GetBestDeadwoodReductionCard(Cards("C-6 S-9"), hand, true), Card("C-6"));
    EXPECT_EQ(Executor().GetBestDeadwoodReductionCard(Cards("S-9"), hand, true), Card("S-9"));
    // The beneficial card is that card, from halfway through a round.
    Executor().currentPlayerHand = hand;
    EXPECT_EQ(Executor().GetBeneficialCard(Cards("C-6"), true, 0.8f), Card("C-6"));
    EXPECT_EQ(Executor().GetBeneficialCard(Cards("C-6"), true, 0.4f), std::nullopt);
    EXPECT_EQ(Executor().GetBeneficialCard(Cards("C-6"), false, 0.8f), std::nullopt);  // no computer hand
}

TEST_F(CardPickersTest, WinPredicates) {
    struct Group { const char* hand; const char* card; bool groups; };
    const Group groups[] = {
        {"S-7", "H-7", false}, {"S-7 D-7", "H-7", true}, {"H-5", "H-7", true}, {"H-4", "H-7", false}, {"D-8", "H-7", false},
    };
    for (const Group& g : groups) EXPECT_EQ(M::CanCardFormGroup(Card(g.card), Cards(g.hand)), g.groups) << g.hand;

    Executor().SwitchToInterference(10, true, gin::InterferenceSourceType::ThreeRounds);
    const CardList ginShape = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 S-K");
    const CardList melded = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 D-5");
    struct Win { const CardList* hand; const char* card; int turn, winType; bool wins; };
    const Win wins[] = {
        {&ginShape, "H-2", 0, 0, true},    // two loose cards, 2 after the discard: a knock
        {&ginShape, "D-5", 0, 0, false},   // one loose card is a gin, not a knock
        {&ginShape, "D-5", 0, 1, true},
        {&ginShape, "D-5", 10, 1, false},  // from the turn limit on nothing counts as early
        {&melded, "D-6", 0, 2, true},
        {&melded, "D-6", 0, 0, false},
        {&ginShape, "D-5", 0, 3, false},
    };
    for (const Win& w : wins)
        EXPECT_EQ(Executor().WouldCausePlayerWin(Card(w.card), *w.hand, w.turn, 0, w.winType), w.wins)
            << w.card << " type " << w.winType << " turn " << w.turn;
    EXPECT_TRUE(M::WouldCauseOtherWinTypes(Card("D-6"), melded, 1));     // a big gin instead of a gin
    EXPECT_TRUE(M::WouldCauseOtherWinTypes(Card("D-5"), ginShape, 0));   // a gin instead of a knock
    EXPECT_FALSE(M::WouldCauseOtherWinTypes(Card("H-2"), ginShape, 0));
    EXPECT_FALSE(M::WouldCauseOtherWinTypes(Card("D-6"), melded, 2));
}

TEST_F(CardPickersTest, HarmfulCardForThePlayerWhoIsToWin) {
    // Outside configured rounds the harmful card joins nothing and leaves the drawer above the other
    // hand's deadwood.
    Executor().SwitchToInterference(0, true, gin::InterferenceSourceType::WinRate);
    Executor().currentPlayerHand = Cards("C-4 C-5 D-9 H-9 S-2 H-J D-K C-Q S-7 H-3");
    Executor().currentAIHand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 S-K");
    EXPECT_EQ(Answers([&] { return Executor().GetHarmfulCard(Cards("C-6 S-9 D-A S-J"), true); }), Ids("D-A S-J"));
    // Every card joins something: any card still.
    EXPECT_EQ(Answers([&] { return Executor().GetHarmfulCard(Cards("C-6 S-9"), true); }), Ids("C-6 S-9"));
}

TEST_F(CardPickersTest, HandStructure) {
    struct Case {
        const char* hand;
        std::vector<CardList> sets, runs, pairs, sameSuit;
        const char* singles;
    };
    const Case cases[] = {
        // The fourth Seven is analysed with the rest: it pairs by suit with the Nine of spades.
        {"C-7 D-7 H-7 S-7 S-9 D-K", {Cards("C-7 D-7 H-7")}, {}, {}, {Cards("S-7 S-9")}, "D-K"},
        {"H-4 H-5 H-7", {}, {}, {}, {Cards("H-4 H-5"), Cards("H-5 H-7")}, ""},
        {"S-3 S-4 S-5 S-6 C-2 D-2 H-Q", {}, {Cards("S-3 S-4 S-5 S-6")}, {Cards("C-2 D-2")}, {}, "H-Q"},
    };
    for (const Case& c : cases) {
        const M::HandStructure s = M::AnalyzeHandStructure(Cards(c.hand));
        EXPECT_EQ(s.CompletedSets, c.sets) << c.hand;
        EXPECT_EQ(s.CompletedRuns, c.runs) << c.hand;
        EXPECT_EQ(s.Pairs, c.pairs) << c.hand;
        EXPECT_EQ(s.SameSuitPairs, c.sameSuit) << c.hand;
        EXPECT_EQ(s.Singles, Cards(c.singles)) << c.hand;
    }

    const CardList hand = Cards("C-4 C-5 D-9 H-9 S-2 H-J D-K C-Q S-7 H-3");
    const M::HandStructure s = M::AnalyzeHandStructure(hand);
    // A pair's missing card first; then a same-suit pair's neighbours.
    EXPECT_EQ(Executor().GetCardToReduceSingles(Cards("H-2 S-9 C-3"), hand, s, true), Card("S-9"));
    EXPECT_EQ(Executor().GetCardToReduceSingles(Cards("H-2 C-6"), hand, s, true), Card("C-6"));
    // Final push: no card gets the hand to 10 or less, so the best reduction.
    EXPECT_EQ(Executor().GetCardForFinalPush(Cards("C-6 S-9 D-2"), hand, s, true), Card("S-9"));
    const CardList nearGin = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 S-K");
    EXPECT_EQ(Executor().GetCardForFinalPush(Cards("H-A D-5"), nearGin, {}, true), Card("D-5"));  // 10 points

    // The computer's deadwood with the up-card after its best discard.
    Executor().currentAIHand = nearGin;
    EXPECT_EQ(Executor().CalculateDeadwoodScoreWithDiscard(Card("D-5")), 0);
    EXPECT_EQ(Executor().CalculateDeadwoodScoreWithDiscard(Card("H-2")), 2);
    EXPECT_EQ(Flow().CalculateDeadwoodScoreWithDiscard(Card("H-2")), 2);
    EXPECT_EQ(M::CalculateCardBenefitScore(Card("H-2"), nearGin), -12);
    EXPECT_EQ(M::GetCardDeadwoodValue(Card("S-Q")), 10);

    // A card of the table reads as its plain value; a missing one is none and scores 0.
    engine::GameObject* go = engine::GameObject::Create("H-2");
    gin::Card* tableCard = go->AddComponent<gin::Card>();
    tableCard->cardColor = Card("H-2").color;
    tableCard->cardValue = Card("H-2").value;
    EXPECT_EQ(M::ConvertCardToCardData(tableCard), Card("H-2"));
    EXPECT_EQ(M::ConvertCardToCardData(nullptr), std::nullopt);
    EXPECT_EQ(Executor().CalculateDeadwoodScoreWithDiscard(tableCard), 2);
    EXPECT_EQ(Executor().CalculateDeadwoodScoreWithDiscard(static_cast<const gin::Card*>(nullptr)), 0);
    engine::Object::DestroyImmediate(go);
}

}  // namespace
}  // namespace steeringtest
