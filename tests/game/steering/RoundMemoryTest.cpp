// The per-round memory of a steered round: knock counting, the good-card cycle, the escalation
// memory, the cached level and the computer's gin plan.
#include "SteeringTestKit.h"

namespace steeringtest {
namespace {

using gin::AIDifficultyLevel;
using gin::InterferenceAlgorithmController;
using gin::InterferenceSourceType;

// Checks what InterferenceAlgorithmController remembers during a steered round and carries into
// the next. Some tests drive a controller of their own by hand: start a round, hand over both
// hands, update the deadwood, advance the turn. The tests that depend on a round's source call
// Initialize first and take the controller from the flow, because source and target are set
// through the executor's SwitchToInterference. Table rows there share one controller, so a row
// starts from what the row before it left.
class RoundMemoryTest : public SteeringTest {
protected:
    // A computer hand that can knock (16 points, 6 after its best discard) and a player hand.
    const CardList knockingAI = Cards("H-4 H-5 H-6 C-9 D-9 S-9 D-2 D-3 C-A S-K");
    // No three of these cards form a set or a run, so all of them count: 71 points, far from a
    // knock.
    const CardList player = Cards("C-2 C-5 C-8 D-J D-Q S-3 S-6 H-9 H-K S-8");
};

// UpdateDeadwood may run several times in a turn, yet the count goes up once per turn: two updates
// give 1, and the next turn's update gives 2.
TEST_F(RoundMemoryTest, KnockTurnsAreCountedOncePerTurnInComputerTargetRoundsOnly) {
    InterferenceAlgorithmController memory;
    memory.StartNewInterferenceRound(false);
    memory.UpdateHands(player, knockingAI);
    memory.UpdateDeadwood();
    memory.UpdateDeadwood();  // after the draw and after the discard of one turn
    EXPECT_TRUE(memory.aiCanKnock);
    EXPECT_FALSE(memory.aiCanGin);
    EXPECT_EQ(memory.currentAIDeadwood, 16);
    EXPECT_EQ(memory.GetAICanKnockTurnCount(), 1);
    memory.IncrementTurn();
    memory.UpdateDeadwood();
    EXPECT_EQ(memory.GetAICanKnockTurnCount(), 2);
    EXPECT_EQ(memory.GetPlayerFeedingTurnCount(), 0);  // a computer-target round paces no good cards
    // At two counted knock turns a gin card is due. The test does not ask at a count of 1, so it
    // pins no exact threshold.
    EXPECT_TRUE(memory.ShouldFeedGinCard());

    // Reusing the controller shows that a new round clears the count. With the player as target,
    // the same knock-ready hand no longer counts and the feeding count moves instead.
    memory.StartNewInterferenceRound(true);
    EXPECT_EQ(memory.GetAICanKnockTurnCount(), 0);
    memory.IncrementTurn();
    memory.UpdateDeadwood();
    EXPECT_EQ(memory.GetAICanKnockTurnCount(), 0);
    EXPECT_EQ(memory.GetPlayerFeedingTurnCount(), 1);
    EXPECT_FALSE(memory.ShouldFeedGinCard());

    // An empty hand has a deadwood of 0, which by number alone is low enough to knock, so the
    // controller has to tell a missing hand from a good one.
    memory.UpdateHands(player, {});
    memory.UpdateDeadwood();
    EXPECT_FALSE(memory.aiCanKnock);
    EXPECT_EQ(memory.currentAIDeadwood, 0);
}

TEST_F(RoundMemoryTest, GoodCardCycleFeedsEveryThirdTurn) {
    InterferenceAlgorithmController memory;
    memory.StartNewInterferenceRound(true);
    std::vector<bool> fed;
    // The question comes before the increment, so entry t is the answer after t turn changes: true
    // at 3 and 6. Turn 0 must stay false although 0 is divisible by 3.
    for (int t = 0; t <= 7; ++t) {
        fed.push_back(memory.ShouldFeedGoodCardToPlayer());
        memory.IncrementTurn();
    }
    EXPECT_EQ(fed, (std::vector<bool>{false, false, false, true, false, false, true, false}));
    memory.StartNewInterferenceRound(false);
    // A count of 3 fed the player above; with the computer as target the same count must not.
    memory.playerFeedingTurnCount = 3;
    EXPECT_FALSE(memory.ShouldFeedGoodCardToPlayer());
}

TEST_F(RoundMemoryTest, WinRateRoundsRememberAMissedTarget) {
    Flow().Initialize();
    InterferenceAlgorithmController& memory = *Flow().GetAlgorithmController();
    struct Case { InterferenceSourceType source; bool playerTarget; int winner; bool simple, extreme; };
    const Case cases[] = {
        {InterferenceSourceType::WinRate, true, 2, true, false},
        {InterferenceSourceType::WinRate, true, 0, true, false},  // a tie misses the target too
        {InterferenceSourceType::WinRate, true, 1, false, false},
        {InterferenceSourceType::WinRate, false, 1, false, true},
        {InterferenceSourceType::ThreeRounds, false, 2, false, true},  // other sources leave it
        {InterferenceSourceType::WinRate, false, 2, false, false},
    };
    // The flags carry over: the fifth row expects extreme only because the fourth set it, and the
    // last row clears it when the computer wins as intended.
    for (const Case& c : cases) {
        // OnInterferenceRoundEnd is handed only the winner, so the source and target must be in
        // place before it.
        Executor().SwitchToInterference(0, c.playerTarget, c.source);
        memory.OnInterferenceRoundEnd(c.winner);
        EXPECT_EQ(memory.GetPlayerWinEscalateToSimple(), c.simple) << c.winner;
        EXPECT_EQ(memory.GetPlayerLoseEscalateToExtreme(), c.extreme) << c.winner;
    }
}

TEST_F(RoundMemoryTest, RoundLevelIsComputedOnceAndRestoredFromTheSave) {
    Flow().Initialize();
    InterferenceAlgorithmController& memory = *Flow().GetAlgorithmController();
    struct Case { InterferenceSourceType source; bool playerTarget; int wins, losses; bool lowUser; AIDifficultyLevel level; };
    // With ThreeRounds, a streak of four gives the stronger level and three the milder one, except
    // that a low-value user gets Extreme at three wins. The nine round losses of the first row do
    // not matter, since its source is ThreeGames.
    const Case cases[] = {
        {InterferenceSourceType::ThreeGames, true, 0, 9, false, AIDifficultyLevel::Low},
        {InterferenceSourceType::ThreeRounds, true, 0, 4, false, AIDifficultyLevel::Simple},
        {InterferenceSourceType::ThreeRounds, true, 0, 3, false, AIDifficultyLevel::Low},
        {InterferenceSourceType::ThreeRounds, false, 4, 0, false, AIDifficultyLevel::Extreme},
        {InterferenceSourceType::ThreeRounds, false, 3, 0, false, AIDifficultyLevel::High},
        {InterferenceSourceType::ThreeRounds, false, 3, 0, true, AIDifficultyLevel::Extreme},
        {InterferenceSourceType::GameControl, false, 0, 0, false, AIDifficultyLevel::High},
        {InterferenceSourceType::Tutorial, true, 0, 0, false, AIDifficultyLevel::Low},
    };
    for (const Case& c : cases) {
        SetUserType(c.lowUser ? gin::UserValueType::Low : gin::UserValueType::Middle);
        Flow().consecutiveRoundWins = c.wins;
        Flow().consecutiveRoundLosses = c.losses;
        // The switch has to drop the cached level: a Low kept from the first row would fail the
        // second.
        Executor().SwitchToInterference(0, c.playerTarget, c.source);
        EXPECT_EQ(memory.GetInterferenceDiscardAIDifficulty(), c.level) << static_cast<int>(c.source);
    }
    // Cached for the round whatever changes afterwards.
    Flow().consecutiveRoundWins = 0;
    EXPECT_EQ(memory.GetInterferenceDiscardAIDifficulty(), AIDifficultyLevel::Low);
    // After the restore, 2 comes back as the knock count, 5 as the turn and Extreme as the level
    // in place of the cached Low.
    memory.RestoreInterferenceAIMemory(false, false, false, 2, 0, 5, true, AIDifficultyLevel::Extreme);
    EXPECT_EQ(memory.GetInterferenceDiscardAIDifficulty(), AIDifficultyLevel::Extreme);
    EXPECT_EQ(memory.GetAICanKnockTurnCount(), 2);
    EXPECT_EQ(memory.GetCurrentTurn(), 5);
}

TEST_F(RoundMemoryTest, GinPlanCardsComeOnceEachInPlanOrder) {
    Flow().totalRoundsCount = 5;  // past the first round, whose early turns shun knock-ready hands
    InterferenceAlgorithmController memory;
    EXPECT_EQ(memory.GetNextGinCardFromPlan(), std::nullopt);
    memory.UpdateHands(player, knockingAI);
    const CardList stock = DeckWithout(knockingAI);
    memory.GenerateAIGinFeedingPlan(stock, 5);
    ASSERT_TRUE(memory.aiGinFeedingPlan);
    // Copied before the loop, so that taking cards cannot alter the list they are compared with.
    const CardList planned = memory.aiGinFeedingPlan->requiredCards;
    ASSERT_FALSE(planned.empty());
    CardList taken;
    while (auto c = memory.GetNextGinCardFromPlan()) taken.push_back(*c);
    EXPECT_EQ(taken, planned);
    EXPECT_EQ(memory.GetNextGinCardFromPlan(), std::nullopt);

    // This controller was never given a hand, so there is nothing to plan from, whatever the stock
    // holds.
    InterferenceAlgorithmController empty;
    empty.GenerateAIGinFeedingPlan(stock, 5);
    EXPECT_FALSE(empty.aiGinFeedingPlan);
}

}  // namespace
}  // namespace steeringtest
