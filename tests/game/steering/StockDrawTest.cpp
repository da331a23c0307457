// Steered stock draws: the configured up-card, the good-card cycle, harmful cards for the side that
// is not to win, the computer's gin feeding, the planned, interleaved and strict-timing feeds, and
// the narrow-win and close-call picks.
#include <set>

#include "SteeringTestKit.h"
#include "game/match/Randomizer.h"

namespace steeringtest {
namespace {

using gin::InterferenceSourceType;
using gin::InterferenceType;
using Plan = gin::TutorialFeedingPlanner::FeedingPlan;

Plan MakePlan(const std::string& cards, int maxTurns) {
    Plan plan;
    plan.targetWinType = 1;
    plan.maxTurns = maxTurns;
    plan.requiredCards = Cards(cards);
    plan.blockedCards = plan.requiredCards;
    plan.originalCardCount = static_cast<int>(plan.requiredCards.size());
    return plan;
}

class StockDrawTest : public SteeringTest {
public:
    void SetUp() override {
        SteeringTest::SetUp();
        Flow().Initialize();
        Executor().SetAvailableCardsProvider([this] { return stock; });
    }
    // A steered round outside the configured rounds.
    void Steered(bool playerTarget, InterferenceSourceType source, int maxTurns = 0) {
        Executor().currentRoundNumber = 30;
        Executor().currentRoundConfig = nullptr;
        Executor().SwitchToInterference(maxTurns, playerTarget, source);
    }
    // The distinct answers of `draws` steered draws from the stock.
    std::set<int> Draws(bool isPlayer, int draws = 40, bool closeCall = false) {
        return Answers(
            [&] {
                return closeCall ? Executor().GetRecommendedCardForCloseCall(stock, isPlayer)
                                 : Executor().GetRecommendedCard(stock, isPlayer);
            },
            draws);
    }
    CardList stock;
};

TEST_F(StockDrawTest, UpCardAndRoundsWithoutSteering) {
    Executor().StartNewRoundByGIM(1);
    EXPECT_EQ(Executor().GetFirstDiscardCard(), Card("D-5"));
    Executor().StartNewRoundByGIM(5);
    EXPECT_EQ(Executor().GetFirstDiscardCard(), std::nullopt);
    Executor().StartNewRoundByGIM(30);
    EXPECT_EQ(Executor().GetFirstDiscardCard(), std::nullopt);
    testsupport::LogCapture log;
    gin::GameInterferenceConfigManager::S().LoadConfigFromJson(
        R"({"rounds": [{"roundNumber": 1, "playerHandCards": ["H-2"], "firstDiscardCard": "Z"}]})");
    Executor().StartNewRoundByGIM(1);
    EXPECT_EQ(Executor().GetFirstDiscardCard(), std::nullopt);

    stock = Cards("C-6 S-9 D-2");
    Executor().SwitchToNonInterference();
    Executor().currentPlayerHand = Cards("C-4 C-5 D-9 H-9 S-2 H-J D-K C-Q S-7 H-3");
    EXPECT_EQ(Draws(true), (std::set<int>{-1}));
    Steered(false, InterferenceSourceType::WinRate);
    stock.clear();
    EXPECT_EQ(Draws(true), (std::set<int>{-1}));  // an empty stock has no card to give
}

TEST_F(StockDrawTest, PlayerTargetGetsAHelpfulCardEveryThirdTurn) {
    stock = Cards("C-6 S-9 D-2");
    const CardList hand = Cards("C-4 C-5 D-9 H-9 S-2 H-J D-K C-Q S-7 H-3");
    for (InterferenceSourceType source : {InterferenceSourceType::ThreeRounds, InterferenceSourceType::DailyFirstGame}) {
        Steered(true, source);
        Executor().currentPlayerHand = hand;
        Flow().ResetTurn();
        std::vector<int> answers;
        for (int turn = 0; turn <= 6; ++turn) {
            auto c = Executor().GetRecommendedCard(stock, true);
            answers.push_back(c ? c->GetHashCode() : -1);
            Flow().IncrementTurn();
        }
        const int nine = Card("S-9").GetHashCode();  // melds the two nines: the largest cut
        const std::vector<int> expected = source == InterferenceSourceType::DailyFirstGame
                                              ? std::vector<int>(7, -1)
                                              : std::vector<int>{-1, -1, -1, nine, -1, -1, nine};
        EXPECT_EQ(answers, expected);
    }
}

TEST_F(StockDrawTest, ThePlayerWhoIsToLoseStaysBehindTheComputer) {
    Steered(false, InterferenceSourceType::WinRate);
    Executor().currentAIHand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-Q H-K C-J H-2");  // 32 points
    Executor().currentPlayerHand = Cards("C-2 C-3 C-4 D-5 D-6 S-Q H-Q D-J C-10 S-6");
    // C-Q melds the queens and would leave the player 27 after the discard; H-3 leaves 50.
    stock = Cards("C-Q H-3");
    EXPECT_EQ(Draws(true), Ids("H-3"));
    stock = Cards("C-Q");
    EXPECT_EQ(Draws(true), Ids("C-Q"));  // no card keeps the player behind: any card
}

TEST_F(StockDrawTest, ComputerGinFeeding) {
    Flow().totalRoundsCount = 30;
    Steered(false, InterferenceSourceType::ThreeRounds);
    Executor().currentPlayerHand = Cards("C-2 C-3 C-4 D-5 D-6 S-Q H-Q D-J C-10 S-6");
    // Gin shape already: the runs D2-4 and H4-6 and the nines, with the King of spades alone.
    Executor().currentAIHand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 S-K");
    stock = Cards("D-5 H-7 H-2 C-8");
    auto& memory = *Executor().m_AlgorithmController;

    // Before the computer could knock: a card that keeps it below the player, never a gin.
    EXPECT_EQ(Draws(false), Ids("H-2 C-8"));
    // Just able to knock: the planned gin cards are held back.
    memory.aiCanKnockTurnCount = 2;
    EXPECT_EQ(Draws(false), Ids("H-2 C-8"));
    // Long able to knock: the plan's next card.
    memory.aiCanKnockTurnCount = 5;
    memory.aiGinFeedingPlan.reset();
    EXPECT_EQ(Executor().GetRecommendedCard(stock, false), Card("D-5"));
}

TEST_F(StockDrawTest, ConfiguredRoundFeeding) {
    Executor().StartNewRoundByGIM(7);  // the player is to win with a gin within 10 turns
    Executor().currentPlayerHand = Cards("S-9 S-10 S-J S-Q C-2 S-5 C-7 S-7 C-Q C-K");
    Executor().currentAIHand = Cards("H-3 H-4 H-5 D-8 D-9 D-10 C-4 C-5 C-6 H-K");
    stock = Cards("H-2 D-2 H-8 D-3 S-K D-A");
    Executor().playerFeedingPlan = MakePlan("H-2 D-2 H-8 D-3", 10);

    // The first third of the turn limit draws the stock's top card.
    Executor().currentTurn = 2;
    EXPECT_EQ(Executor().GetRecommendedCard(stock, true), std::nullopt);

    // Turn 5 of 10 with 4 planned cards: interleaved, two cards expected by now.
    Executor().currentTurn = 5;
    EXPECT_EQ(Executor().GetRecommendedCard(stock, true), Card("H-2"));
    EXPECT_EQ(Executor().GetRecommendedCard(stock, true), Card("D-2"));
    // Ahead of the schedule: a harmful card in between, no planned card.
    EXPECT_NE(Executor().GetRecommendedCard(stock, true), std::nullopt);
    EXPECT_EQ(Executor().playerPlannedCardsFedCount, 2);
    EXPECT_EQ(Executor().playerFeedingPlan->requiredCards, Cards("H-8 D-3"));
    // A planned card no longer in the stock is dropped by the interleaving.
    Executor().playerPlannedCardsFedCount = 0;
    std::erase(stock, Card("H-8"));
    EXPECT_NE(Executor().GetRecommendedCard(stock, true), std::nullopt);
    EXPECT_EQ(Executor().playerFeedingPlan->requiredCards, Cards("D-3"));

    // As many cards as turns left: one planned card per draw.
    Executor().playerFeedingPlan = MakePlan("D-3 H-8 D-A", 10);
    stock = Cards("H-2 D-2 H-8 D-3 S-K D-A");
    Executor().currentTurn = 7;
    EXPECT_EQ(Executor().GetRecommendedCard(stock, true), Card("D-3"));
    // A planned card that has left the stock makes a new plan from the current hand and stock.
    std::erase(stock, Card("H-8"));
    Executor().currentTurn = 8;
    const auto regenerated = Executor().GetRecommendedCard(stock, true);
    ASSERT_TRUE(regenerated);
    EXPECT_TRUE(std::find(stock.begin(), stock.end(), *regenerated) != stock.end());
}

TEST_F(StockDrawTest, TheOtherSideNeverDrawsTheTargetsPlannedCards) {
    Executor().StartNewRoundByGIM(9);  // the computer is to win
    Executor().currentPlayerHand = Cards("S-A C-2 H-5 D-5 D-6 H-9 D-10 D-Q C-Q C-K");
    Executor().currentAIHand = Cards("H-4 H-6 S-8 S-10 C-3 C-5 H-J S-K D-2 D-3");
    stock = Cards("D-4 H-3 S-9 C-4 H-7");
    Executor().aiFeedingPlan = MakePlan("D-4 S-9 C-4", 8);
    Executor().currentTurn = 1;
    for (int answer : Draws(true)) EXPECT_TRUE(Ids("H-3 H-7").contains(answer)) << answer;
    const auto blocked = Executor().FilterOpponentBlockedCards(Cards("D-4 S-9"), true);
    EXPECT_EQ(blocked, Cards("D-4 S-9"));  // nothing else left: the stock as it is
}

TEST_F(StockDrawTest, RhythmGinFeedingWaitsForTheLastTurn) {
    Steered(true, InterferenceSourceType::SevenWin, 7);
    Executor().EnablePlayerGinFeeding(7);
    // Seven of clubs and diamonds wait for the Seven of hearts; the King stays alone.
    Executor().currentPlayerHand = Cards("S-9 S-10 S-J S-Q C-2 D-2 H-2 C-7 D-7 C-K");
    stock = Cards("H-7 S-3");
    Executor().m_PlayerGinFeedingPlan = MakePlan("H-7", 7);
    Executor().currentTurn = 5;  // two turns left: the gin waits, a card that joins nothing comes
    EXPECT_EQ(Executor().GetRecommendedCard(stock, true), Card("S-3"));
    EXPECT_EQ(Executor().m_PlayerGinFeedingPlan->requiredCards, Cards("H-7"));
    Executor().currentTurn = 6;  // the last turn: the gin is handed out
    EXPECT_EQ(Executor().GetRecommendedCard(stock, true), Card("H-7"));
    // A planned card that has left the stock stays first in the plan.
    Executor().m_PlayerGinFeedingPlan = MakePlan("H-8", 7);
    EXPECT_NE(Executor().GetRecommendedCard(stock, true), std::nullopt);
    EXPECT_EQ(Executor().m_PlayerGinFeedingPlan->requiredCards, Cards("H-8"));
    // The round end clears the rhythm's feeding.
    Executor().ClearGinPlan();
    EXPECT_FALSE(Executor().m_NeedGenerateGinPlan);
    EXPECT_FALSE(Executor().m_PlayerGinFeedingPlan);
    EXPECT_EQ(Executor().m_GinFeedingMaxTurns, 10);
}

TEST_F(StockDrawTest, CloseCallReductionTurns) {
    // Two Kings and eight loose cards (68 points); the third King would cut 30 points.
    Steered(true, InterferenceSourceType::CloseCall);
    Executor().currentInterferenceSource = InterferenceSourceType::CloseCall;
    Executor().currentPlayerHand = Cards("C-K D-K H-2 H-5 H-8 S-J C-4 D-7 S-3 C-9");
    Executor().currentAIHand = Cards("H-4 H-6 S-8 S-10 C-3 C-5 H-J D-2 D-3 H-10");
    stock = Cards("S-K S-6");
    for (int turn = 4; turn <= 8; ++turn) {
        Executor().currentTurn = turn;
        const int e = turn - 1;
        const bool reduction = e % 3 == gin::SeededRandom(1000 + e / 3).Next(0, 3);
        EXPECT_EQ(Draws(true, 10, true), Ids(reduction ? "S-K" : "S-6")) << turn;
    }
    Executor().currentInterferenceSource = InterferenceSourceType::ThreeRounds;
    EXPECT_EQ(Draws(true, 3, true), (std::set<int>{-1}));
}

TEST_F(StockDrawTest, NarrowWinKeepsTheComputerBehindWhenItIsNotBehind) {
    Steered(true, InterferenceSourceType::NarrowWin);
    Executor().currentPlayerHand = Cards("C-2 C-3 C-4 C-5 C-6 S-K H-Q D-J C-10 S-5");  // 45, 35 after a discard
    Executor().currentAIHand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 S-Q H-K C-J D-10");      // 40
    Executor().currentTurn = 5;
    // S-2 would leave the computer 32 after its discard, below the player's 35.
    stock = Cards("S-2 C-Q D-K");
    EXPECT_EQ(Draws(false, 40, true), Ids("C-Q D-K"));
}

TEST_F(StockDrawTest, CloseCallFiltersAndPicks) {
    using M = gin::GameInterferenceManager;
    const CardList gin = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 S-K");  // gin shape
    EXPECT_TRUE(M::WouldAllowGin(Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 H-7"), Card("D-5")));
    EXPECT_FALSE(M::WouldAllowGin(gin, Card("D-5")));   // one card left: neither test holds
    EXPECT_FALSE(M::WouldAllowKnock(gin, Card("D-5")));
    EXPECT_TRUE(M::WouldAllowKnock(gin, Card("H-2")));  // two left, 2 after the discard
    const CardList candidates = Cards("D-5 H-2 S-Q");
    // Before turn 9 both sides lose the knock and gin cards; from turn 9 the player keeps all.
    EXPECT_EQ(Executor().FilterCardsForCloseCall(candidates, gin, true, true), Cards("D-5"));
    EXPECT_EQ(Executor().FilterCardsForCloseCall(candidates, gin, true, false), candidates);
    const CardList melded = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 D-5");
    EXPECT_EQ(Executor().FilterCardsForCloseCall(Cards("D-6 H-2"), melded, false, false), Cards("H-2"));

    EXPECT_EQ(M::GetDeadwoodAfterDiscard({}), 0);
    EXPECT_EQ(M::GetDeadwoodAfterDiscard(gin), 10);
    EXPECT_EQ(M::GetDeadwoodAfterDiscard(Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 D-4 S-K H-2")), 2);
    // Never none for a list.
    Executor().currentAIHand = gin;
    EXPECT_NE(Executor().GetHarmfulCardForCloseCallOrNarrowWin(Cards("D-5"), false, false), std::nullopt);

    // Safe reductions at turn 5 from 20 points: of cards leaving 15 (cut 5) and 12 (cut 8) the
    // larger cut; at turn 9 either.
    const CardList hand = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-J C-2 D-3 S-5");
    const CardList cuts = Cards("C-5 D-2");
    Executor().currentTurn = 5;
    EXPECT_EQ(Executor().GetSafeDeadwoodReductionCard(cuts, hand, true, true), Card("D-2"));
    Executor().currentTurn = 9;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) seen.insert(Executor().GetSafeDeadwoodReductionCard(cuts, hand, true, false)->GetHashCode());
    EXPECT_EQ(seen, Ids("C-5 D-2"));
    // In the first turns only cuts that leave more than 15 points count.
    Executor().currentTurn = 3;
    EXPECT_EQ(Executor().GetSafeDeadwoodReductionCard(cuts, hand, true, true), std::nullopt);
}

TEST_F(StockDrawTest, ComputerOneCardFromItsTarget) {
    Executor().StartNewRoundByGIM(9);  // the computer is to win with a gin
    Executor().currentAIHand = Cards("H-4 H-5 H-6 H-7 C-9 D-9 S-9 D-2 D-3 S-K");
    stock = Cards("C-2 D-4");
    EXPECT_TRUE(Executor().IsAIOneCardAwayFromTarget());  // D-4 leaves one card unmelded
    stock = Cards("C-2 S-2");
    EXPECT_FALSE(Executor().IsAIOneCardAwayFromTarget());
    stock = Cards("D-4");
    Executor().StartNewRoundByGIM(8);  // the player is to win
    Executor().currentAIHand = Cards("H-4 H-5 H-6 H-7 C-9 D-9 S-9 D-2 D-3 S-K");
    EXPECT_FALSE(Executor().IsAIOneCardAwayFromTarget());
}

}  // namespace
}  // namespace steeringtest
