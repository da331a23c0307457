// The decision layer's bookkeeping: round and game ends, the streak boost, the one-time reset after
// the tutorial, the save and load through the saved match, and the developer operations.
#include "SteeringTestKit.h"
#include "framework/core/base/UIServices.h"

namespace steeringtest {
namespace {

using gin::AIDifficultyLevel;
using gin::GameFlowController;

// Drives the flow controller directly: each test sets its public counters by hand, reports round
// or game ends, and reads the counters back. The fixture builds on the shared setup, which
// replaces the steering singletons and the player record, and then initializes the controller, so
// a test starts in round 1 with no saved match. Loading happens in that first initialization, so a
// test that needs another starting state installs the saved match first and then initializes a new
// controller instance. Wins are also checked in the player's report data, and one loaded value is
// checked in the interference executor.
class SteeringStatisticsTest : public SteeringTest {
protected:
    void SetUp() override {
        SteeringTest::SetUp();
        Flow().Initialize();
    }
};

TEST_F(SteeringStatisticsTest, FreshInstall) {
    const GameFlowController& f = Flow();
    EXPECT_EQ(f.totalRoundsCount, 1);
    EXPECT_EQ(f.currentGameNumber, 1);
    EXPECT_EQ(f.roundsInCurrentGame, 1);
    EXPECT_EQ(f.playerWinCount + f.postTutorialRoundsPlayed + f.consecutiveRoundWins + f.consecutiveGameLosses, 0);
    EXPECT_EQ(f.curGameWinTarget, -1);
    EXPECT_EQ(f.jsonConfiguredRounds, 9);
    EXPECT_TRUE(f.IsInTutorialPhase());
    // The current round is not counted as remaining: 9 configured rounds less round 1 leave 8.
    EXPECT_EQ(f.GetRemainingTutorialRounds(), 8);
}

TEST_F(SteeringStatisticsTest, RoundEnds) {
    GameFlowController& f = Flow();
    f.totalRoundsCount = 12;
    // Marks the one-time reset as already done, so it cannot clear the counters this test adds up.
    f.hasResetAfterTutorial = true;
    // Win, win, tie, loss, win.
    f.OnRoundEnd(1);
    f.OnRoundEnd(1);
    EXPECT_EQ(f.consecutiveRoundWins, 2);
    // The result codes are 0 for a tie, 1 for a player win and 2 for a computer win.
    f.OnRoundEnd(0);
    EXPECT_EQ(f.consecutiveRoundWins, 2);  // a tie changes no streak
    EXPECT_EQ(f.consecutiveRoundLosses, 0);
    f.OnRoundEnd(2);
    f.OnRoundEnd(1);
    // The round count is the number of the round now being played, so five ends take 12 to 17, and
    // the game's own count goes from 1 to 6.
    EXPECT_EQ(f.totalRoundsCount, 17);
    EXPECT_EQ(f.roundsInCurrentGame, 6);
    EXPECT_EQ(f.postTutorialRoundsPlayed, 5);
    EXPECT_EQ(f.postTutorialRoundWins, 3);
    EXPECT_DOUBLE_EQ(f.currentWinRate(), 0.6);  // the tie lowers the rate
    EXPECT_EQ(f.playerWinCount, 3);
    // The loss broke the run of two, so the last win starts again at 1.
    EXPECT_EQ(f.consecutiveRoundWins, 1);
    EXPECT_EQ(data->reportData->WinCount_Rounds, 3);

    // A tutorial round end counts the round but no post-tutorial round.
    GameFlowController& g = GameFlowController::ResetInstance();
    // The new instance is back in round 1, inside the tutorial. The win still reaches the overall
    // win count, but the post-tutorial figures behind the win rate stay untouched.
    g.Initialize();
    g.OnRoundEnd(1);
    EXPECT_EQ(g.totalRoundsCount, 2);
    EXPECT_EQ(g.postTutorialRoundsPlayed, 0);
    EXPECT_EQ(g.playerWinCount, 1);
}

TEST_F(SteeringStatisticsTest, StreakBoost) {
    GameFlowController& f = Flow();
    f.totalRoundsCount = 20;
    std::vector<int> boosts;
    for (int i = 0; i < 5; ++i) {
        f.OnRoundEnd(1);
        boosts.push_back(f.consecutiveWinAILevelBoost);
    }
    // The boost starts with the second win in a row, holds through the fourth and is gone at the
    // fifth, even though the player is still winning.
    EXPECT_EQ(boosts, (std::vector<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(f.cachedBoostedLevel, AIDifficultyLevel::Low);
    f.OnRoundEnd(1);
    // Setting the streak back to 1 makes the next win the second in a row, which starts a new
    // boost.
    f.consecutiveRoundWins = 1;
    f.OnRoundEnd(1);
    EXPECT_EQ(f.consecutiveWinAILevelBoost, 1);
    // A level other than Low shows that the loss resets the cached level along with the boost.
    f.cachedBoostedLevel = AIDifficultyLevel::High;
    f.OnRoundEnd(2);
    EXPECT_EQ(f.consecutiveWinAILevelBoost, 0);
    EXPECT_EQ(f.cachedBoostedLevel, AIDifficultyLevel::Low);
    // The A/B option turns the boost off.
    auto ab = std::make_shared<gin::ChannelRoundWinRateABConfig>();
    // After the loss, two wins make a streak of 2, which raised the boost earlier in this test;
    // with the option set it stays 0.
    ab->isWinStreakOpt = 1;
    SetRoundWinRateAB(ab);
    f.OnRoundEnd(1);
    f.OnRoundEnd(1);
    EXPECT_EQ(f.consecutiveWinAILevelBoost, 0);
}

TEST_F(SteeringStatisticsTest, ScoreDifferenceAndGameEnd) {
    GameFlowController& f = Flow();
    f.UpdateCurrentGameScoreDiff(40, 10);
    EXPECT_EQ(f.currentGameScoreDiff, 0);  // only during game streaks
    f.consecutiveGameWins = 3;
    f.UpdateCurrentGameScoreDiff(40, 10);
    EXPECT_EQ(f.currentGameScoreDiff, 30);
    // These fields get values a new game would not have, so that each reset in the game end below
    // can be seen.
    f.isScoreDiffInterferenceActive = f.isGameStreakInterferenceActive = true;
    f.curGameWinTarget = 2;
    f.roundsInCurrentGame = 4;
    // The argument tells whether the player won the game. A lost game ends the winning streak of
    // 3, starts a losing streak and opens game 2 at its first round.
    f.OnGameComplete(false);
    EXPECT_EQ(f.consecutiveGameWins, 0);
    EXPECT_EQ(f.consecutiveGameLosses, 1);
    EXPECT_EQ(f.currentGameNumber, 2);
    EXPECT_EQ(f.roundsInCurrentGame, 1);
    EXPECT_EQ(f.currentGameScoreDiff, 0);
    EXPECT_EQ(f.curGameWinTarget, -1);
    EXPECT_FALSE(f.isScoreDiffInterferenceActive || f.isGameStreakInterferenceActive);
    f.OnGameComplete(true);
    EXPECT_EQ(f.playerGameWinCount, 1);
    EXPECT_EQ(f.consecutiveGameWins, 1);
    EXPECT_EQ(f.consecutiveGameLosses, 0);
    // Two games have ended, but only the one the player won is reported.
    EXPECT_EQ(data->reportData->WinCount_Matches, 1);
}

TEST_F(SteeringStatisticsTest, OneTimeResetAfterTheTutorial) {
    GameFlowController& f = Flow();
    f.totalRoundsCount = 9;
    f.playerWinCount = 6;
    f.consecutiveRoundWins = 3;
    f.normalLowWinRateEscalateToSimple = true;
    f.TryResetStatsAfterTutorial();
    EXPECT_EQ(f.playerWinCount, 6);  // round 9 is still a tutorial round
    f.totalRoundsCount = 10;
    f.TryResetStatsAfterTutorial();
    EXPECT_EQ(f.playerWinCount, 0);
    EXPECT_EQ(f.consecutiveRoundWins, 0);
    EXPECT_TRUE(f.hasResetAfterTutorial);
    EXPECT_TRUE(f.normalLowWinRateEscalateToSimple);  // kept
    EXPECT_EQ(f.totalRoundsCount, 10);
    // New wins collected after the reset must survive a second call; without the done flag they
    // would be wiped again.
    f.playerWinCount = 2;
    f.TryResetStatsAfterTutorial();
    EXPECT_EQ(f.playerWinCount, 2);
}

TEST_F(SteeringStatisticsTest, GameControlPeriodCountsComputerWins) {
    GameFlowController& f = Flow();
    f.totalRoundsCount = 20;
    f.enableGameControlSystem = true;
    // Asks for two computer wins with none completed yet, and marks the period as running.
    f.SetGameControlState(2, 0, true);
    f.OnRoundEnd(2);
    EXPECT_EQ(f.gameControlLosesCompleted, 1);
    EXPECT_TRUE(f.isInGameControlPeriod);
    f.OnRoundEnd(0);  // a tie counts nothing
    EXPECT_EQ(f.gameControlLosesCompleted, 1);
    f.OnRoundEnd(2);
    // The second computer win meets the requirement of 2, which closes the period and clears the
    // requirement.
    EXPECT_FALSE(f.isInGameControlPeriod);
    EXPECT_EQ(f.gameControlLosesRequired, 0);
    // With the switch off a stored period is not counted.
    f.enableGameControlSystem = false;
    f.SetGameControlState(1, 0, true);
    f.OnRoundEnd(2);
    EXPECT_EQ(f.gameControlLosesCompleted, 0);
    EXPECT_TRUE(f.isInGameControlPeriod);
}

TEST_F(SteeringStatisticsTest, CountersTravelInTheSavedMatch) {
    auto saved = std::make_shared<gin::GinGameSaveData>();
    saved->totalRoundsPlayed = 42;
    saved->totalGamesPlayed = 7;
    saved->winByPlayer = 20;
    saved->winByGameEnd = 3;
    saved->roundsInCurrentGame = 2;
    saved->consecutiveRoundLosses = 2;
    saved->consecutiveGameWins = 1;
    saved->currentGameScoreDiff = -12;
    saved->consecutiveWinAILevelBoost = 1;
    // The level is saved as a plain number; 4 comes back as High.
    saved->cachedBoostedLevel = 4;
    saved->hasResetAfterTutorial = true;
    saved->normalHighWinRateEscalateToExtreme = true;
    saved->postTutorialRoundsPlayed = 32;
    saved->postTutorialRoundWins = 15;
    saved->hasTriggeredWinStreakRhythm = true;
    saved->winStreakRhythmRound = 7;
    saved->lastNarrowWinTriggeredRound = 40;
    saved->gameControlLosesRequired = 2;
    saved->gameControlLosesCompleted = 1;
    saved->isInGameControlPeriod = true;
    saved->playerHandDifficulty = 4;
    saved->aiHandDifficultyId = 13;
    saved->winStreakRhythmTargetWinType = 2;
    // Through the saved-match document, as the player data stores it.
    auto reread = std::make_shared<gin::GinGameSaveData>();
    // Going through the serialized form matters: a field left out of it would keep its default in
    // the second object and fail the checks below.
    gin::json_fields::FromValue(gin::json_fields::ToValue(*saved), *reread);
    data->ginRummySavedGame = reread;

    // The fixture has already initialized the previous instance, and initializing it again would
    // not read the saved match, so a new one is needed.
    GameFlowController& f = GameFlowController::ResetInstance();
    f.Initialize();
    EXPECT_EQ(f.totalRoundsCount, 42);
    EXPECT_EQ(f.currentGameNumber, 7);
    EXPECT_EQ(f.playerWinCount, 20);
    EXPECT_EQ(f.playerGameWinCount, 3);
    EXPECT_EQ(f.roundsInCurrentGame, 2);
    EXPECT_EQ(f.consecutiveRoundLosses, 2);
    EXPECT_EQ(f.consecutiveGameWins, 1);
    EXPECT_EQ(f.currentGameScoreDiff, -12);
    EXPECT_EQ(f.consecutiveWinAILevelBoost, 1);
    EXPECT_EQ(f.cachedBoostedLevel, AIDifficultyLevel::High);
    EXPECT_TRUE(f.hasResetAfterTutorial);
    EXPECT_TRUE(f.normalHighWinRateEscalateToExtreme);
    EXPECT_EQ(f.postTutorialRoundsPlayed, 32);
    EXPECT_EQ(f.postTutorialRoundWins, 15);
    EXPECT_TRUE(f.hasTriggeredWinStreakRhythm);
    EXPECT_EQ(f.winStreakRhythmRound, 7);
    EXPECT_EQ(f.lastNarrowWinTriggeredRound, 40);
    EXPECT_EQ(f.gameControlLosesRequired, 2);
    EXPECT_EQ(f.gameControlLosesCompleted, 1);
    EXPECT_TRUE(f.isInGameControlPeriod);
    EXPECT_EQ(f.GetPlayerDifficult(), 4);
    EXPECT_EQ(f.GetAIDifficultId(), 13);
    // This value is handed on to the interference executor during initialization, not kept for the
    // controller alone.
    EXPECT_EQ(Executor().m_WinStreakRhythmTargetWinType, 2);

    // Later calls of the process read nothing again.
    data->ginRummySavedGame->totalRoundsPlayed = 99;
    f.Initialize();
    EXPECT_EQ(f.totalRoundsCount, 42);

    // Without a saved match: the defaults.
    data->ginRummySavedGame.reset();
    GameFlowController& fresh = GameFlowController::ResetInstance();
    fresh.Initialize();
    EXPECT_EQ(fresh.totalRoundsCount, 1);
    EXPECT_EQ(fresh.postTutorialRoundsPlayed, 0);
}

TEST_F(SteeringStatisticsTest, ReportDescriptors) {
    GameFlowController& f = Flow();
    EXPECT_EQ(f.GetGameTarget(), gin::WinPlayerType::None);
    f.curGameWinTarget = 1;
    EXPECT_EQ(f.GetGameTarget(), gin::WinPlayerType::Player);
    f.curGameWinTarget = 2;
    EXPECT_EQ(f.GetGameTarget(), gin::WinPlayerType::AI);
    // In a configured round the hand description is "j-" and the round number; outside one it is
    // built from the difficulty and the hand id.
    Executor().StartNewRoundByGIM(3);  // a configured round the computer is to win
    EXPECT_EQ(f.GetWinTarget(), gin::WinPlayerType::AI);
    EXPECT_EQ(f.GetPlayerHandDescription(), "j-3");
    // Round 15 lies past the 9 configured rounds; with interference off and no round
    // configuration, no side is the target.
    f.totalRoundsCount = 15;
    Executor().SwitchToNonInterference();
    Executor().currentRoundConfig = nullptr;
    EXPECT_EQ(f.GetWinTarget(), gin::WinPlayerType::None);
    // The order is player difficulty, computer difficulty, player hand id, computer hand id, hence
    // "4-11" and "5-14".
    f.SetDifficult(4, 5, 11, 14);
    EXPECT_EQ(f.GetPlayerHandDescription(), "4-11");
    EXPECT_EQ(f.GetAIHandDescription(), "5-14");
}

#ifdef GIN_DEVELOPER_OPERATIONS
TEST_F(SteeringStatisticsTest, DeveloperOperations) {
    GameFlowController& f = Flow();
    int saves = 0;
    std::vector<std::string> messages;
    vantor::UIServices::SetFloatMessage([&](const std::string& m) { messages.push_back(m); });
    // Only the third service is supplied; it counts how often the controller asks for a save.
    f.SetMatchServices({{}, {}, [&] { ++saves; }, {}});

    f.totalRoundsCount = 3;
    f.SkipTutorial();
    // Skipping goes to the last configured round, 9, not past it, so the tutorial is not over yet.
    EXPECT_EQ(f.totalRoundsCount, 9);
    f.SetPlayerWinCount(10);  // more than the rounds: ignored
    f.SetPlayerWinCount(5);
    EXPECT_EQ(f.playerWinCount, 5);
    // Three calls but two saves: the rejected win count of 10 does not lead to one.
    EXPECT_EQ(saves, 2);

    f.CheatModifyWinRate(0.5f);
    f.CheatModifyConsecutiveWins(3);
    f.CheatJumpToRound(0);
    // In round 9 the win rate needs round 20 and the streak round 10, and a jump needs a round
    // above 0; each refusal shows its own message.
    EXPECT_EQ(messages, (std::vector<std::string>{"请在20轮使用此功能", "请在10轮使用此功能", "请输入大于0的轮数"}));

    f.CheatJumpToRound(31);
    EXPECT_EQ(f.totalRoundsCount, 31);
    EXPECT_TRUE(f.hasResetAfterTutorial);
    // Round 10 is the first after the tutorial, so rounds 10 to 30 are the 21 already played when
    // round 31 begins.
    EXPECT_EQ(f.postTutorialRoundsPlayed, 21);
    f.postTutorialRoundsPlayed = 25;
    // 25 rounds at 0.5 give exactly 12.5, a tie that goes to the even neighbour; rounding halves
    // up would give 13.
    f.CheatModifyWinRate(0.5f);  // 12.5 rounds to the even 12
    EXPECT_EQ(f.postTutorialRoundWins, 12);
    // A rate above 1 is ignored and leaves the 12 wins as they are.
    f.CheatModifyWinRate(1.5f);
    EXPECT_EQ(f.postTutorialRoundWins, 12);
    f.CheatModifyConsecutiveLosses(4);
    EXPECT_EQ(f.consecutiveRoundLosses, 4);
    // Setting a winning streak clears the losing streak, since both cannot run at once.
    f.CheatModifyConsecutiveWins(2);
    EXPECT_EQ(f.consecutiveRoundWins, 2);
    EXPECT_EQ(f.consecutiveRoundLosses, 0);
    f.CheatModifyConsecutiveGameWins(-1);
    EXPECT_EQ(f.consecutiveGameWins, 0);
    // Jumping back into the tutorial makes the one-time reset due again and empties the
    // post-tutorial count. Three rounds come before round 4, and the win count ends at 3.
    f.CheatJumpToRound(4);
    EXPECT_FALSE(f.hasResetAfterTutorial);
    EXPECT_EQ(f.postTutorialRoundsPlayed, 0);
    EXPECT_EQ(f.playerWinCount, 3);
    // The handler holds a reference to the local message list, so it must be removed before the
    // test returns.
    vantor::UIServices::SetFloatMessage(nullptr);
}
#endif

}  // namespace
}  // namespace steeringtest
