// The bookkeeping of the decision layer: how its counters move at round end, game end and after the
// tutorial, how they are read back from the saved match, and the developer operations.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "framework/core/text/Log.h"
#include "framework/core/base/UIServices.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/steering/GameFlowController.h"

namespace gin {
namespace {

// Null while no GameData is current or it holds no report object, so each caller tests the pointer
// first and the flow counters keep moving without a report.
ReportData* Report() {
    GameData* data = GameData::Current();
    return data ? data->reportData.get() : nullptr;
}

}  // namespace

// Reads the report's tally, not playerWinCount. TryResetStatsAfterTutorial zeroes playerWinCount
// but leaves the report's number alone, so the two can differ.
int GameFlowController::WinCountRounds() const {
    const ReportData* report = Report();
    return report ? report->WinCount_Rounds : 0;
}

// playerWon is a code, not a flag: 1 is a win and anything above 1 a loss. Only 2 counts towards
// the losses owed to game control. 0 or less advances the round numbers but touches no win, loss
// or streak.
void GameFlowController::OnRoundEnd(int playerWon) {
    // totalRoundsCount is the number of the round in progress, so this copy, taken before the
    // increment, is the round that has just ended. The report and the tutorial test below both
    // need that number.
    const int n = totalRoundsCount;
    if (ReportData* report = Report()) report->SetStartTotal_Rounds(n);
    ++totalRoundsCount;
    ++roundsInCurrentGame;
    // With 5 configured rounds, the end of round 5 gives 5 > 5 and is still tutorial; the end of
    // round 6 is the first one counted as post-tutorial.
    const bool postTutorial = n > jsonConfiguredRounds;
    if (postTutorial) {
        if (interferenceManager && interferenceManager->isInterferenceEnabled &&
            interferenceManager->currentGameType == InterferenceType::Interference && m_AlgorithmController)
            m_AlgorithmController->OnInterferenceRoundEnd(playerWon);
        ++postTutorialRoundsPlayed;
        if (playerWon == 1) ++postTutorialRoundWins;
    }

    // Counted before the loss branch tests the total, so the loss that fills the quota also closes
    // the period: with 2 required and 1 completed, this makes 2 and SetGameControlState clears all
    // three values.
    if (playerWon == 2 && enableGameControlSystem && isInGameControlPeriod) ++gameControlLosesCompleted;
    if (playerWon == 1) {
        ++playerWinCount;
        if (ReportData* report = Report()) report->AddWinCount_Rounds();
        ++consecutiveRoundWins;
        consecutiveRoundLosses = 0;
        // Placed after the win count and streaks are raised, so the members already include this
        // win when the check runs.
        if (postTutorial && enableGameControlSystem) CheckAndApplyGameControl();
        const auto ab = ClientRemoteConfigMgr::S().GetMatchedRoundWinRateABConfig();
        // With isWinStreakOpt at 1 each win clears the boost. Otherwise the second win in a row
        // sets it to 1, the third and fourth match neither branch and keep it, and the fifth and
        // later ones clear it.
        if (ab && ab->isWinStreakOpt == 1) {
            consecutiveWinAILevelBoost = 0;
            cachedBoostedLevel = AIDifficultyLevel::Low;
        } else if (consecutiveRoundWins == 2) {
            consecutiveWinAILevelBoost = 1;
        } else if (consecutiveRoundWins >= 5) {
            consecutiveWinAILevelBoost = 0;
            cachedBoostedLevel = AIDifficultyLevel::Low;
        }
        // Sent after AddWinCount_Rounds so the message carries the new total; it is 0 when there
        // is no report.
        if (m_Services.updateLevelPushMsg) m_Services.updateLevelPushMsg(WinCountRounds());
    } else if (playerWon > 1) {
        consecutiveRoundWins = 0;
        ++consecutiveRoundLosses;
        consecutiveWinAILevelBoost = 0;
        cachedBoostedLevel = AIDifficultyLevel::Low;
        if (enableGameControlSystem && isInGameControlPeriod && gameControlLosesCompleted >= gameControlLosesRequired)
            SetGameControlState(0, 0, false);
    }

    SavePlayerStats();
    if (ReportData* report = Report()) report->EndRound();
    // The short circuit keeps the counter still outside a rhythm. Starting from 0, the seventh
    // round end brings it to 7 and ends the rhythm.
    if (isInWinStreakRhythm && ++winStreakRhythmRound >= 7) isInWinStreakRhythm = false;
    if (interferenceManager) interferenceManager->ClearGinPlan();
}

// The difference is followed only during a streak of three or more games either way; otherwise the
// old value stays. It is negative when the player trails: 40 against 65 gives -25.
void GameFlowController::UpdateCurrentGameScoreDiff(int playerScore, int aiScore) {
    if (consecutiveGameLosses > 2 || consecutiveGameWins > 2) currentGameScoreDiff = playerScore - aiScore;
}

void GameFlowController::OnGameComplete(bool playerWon) {
    // Must precede IncrementGameNumber, because the report is given the number of the game just
    // finished.
    if (ReportData* report = Report()) report->SetStartTotal_Matches(currentGameNumber);
    curGameWinTarget = -1;
    if (playerWon) {
        ++playerGameWinCount;
        if (ReportData* report = Report()) report->AddWinCount_Matches();
        ++consecutiveGameWins;
        consecutiveGameLosses = 0;
    } else {
        consecutiveGameWins = 0;
        ++consecutiveGameLosses;
    }
    IncrementGameNumber();
    currentGameScoreDiff = 0;
    // The counter includes the round in progress, so a new game starts at 1. OnRoundEnd has to run
    // before this method for the final round; run afterwards, it would push the new game's count
    // to 2.
    roundsInCurrentGame = 1;
    isScoreDiffInterferenceActive = false;
    isGameStreakInterferenceActive = false;
}

// Fires once, when the round in progress is the first after the tutorial: with 5 configured
// rounds, from totalRoundsCount 6 on. Streaks, wins and score state from the scripted rounds are
// dropped, while the round and game numbers carry on.
void GameFlowController::TryResetStatsAfterTutorial() {
    if (hasResetAfterTutorial || totalRoundsCount < jsonConfiguredRounds + 1) return;
    currentGameScoreDiff = 0;
    isScoreDiffInterferenceActive = isGameStreakInterferenceActive = false;
    consecutiveGameWins = consecutiveGameLosses = consecutiveRoundWins = consecutiveRoundLosses = 0;
    playerWinCount = playerGameWinCount = 0;
    postTutorialRoundsPlayed = postTutorialRoundWins = 0;
    consecutiveWinAILevelBoost = 0;
    curGameWinTarget = -1;
    // This flag is restored by LoadPlayerStats, so a reload does not wipe the results earned since
    // the reset.
    hasResetAfterTutorial = true;
}

void GameFlowController::ApplyDefaultStats() {
    playerWinCount = 0;
    roundsInCurrentGame = 1;
    currentGameScoreDiff = 0;
    isScoreDiffInterferenceActive = isGameStreakInterferenceActive = false;
    // Round and game numbers name the one in progress, hence 1 rather than 0 for a player without
    // a save.
    totalRoundsCount = 1;
    currentGameNumber = 1;
    postTutorialRoundsPlayed = postTutorialRoundWins = 0;
    hasResetAfterTutorial = false;
    consecutiveGameWins = consecutiveGameLosses = consecutiveRoundWins = consecutiveRoundLosses = 0;
    curGameWinTarget = -1;
    ClearEscalationFlags();
}

// The loadGameState service, when set, is the sole source: if it returns null, the defaults apply
// and GameData is not consulted. GameData is the source only when no service is set.
void GameFlowController::LoadPlayerStats() {
    std::shared_ptr<const GinGameSaveData> saved;
    if (m_Services.loadGameState) {
        saved = m_Services.loadGameState();
    } else if (const GameData* data = GameData::Current()) {
        saved = data->ginRummySavedGame;
    }
    if (!saved) {
        ApplyDefaultStats();
        return;
    }
    const GinGameSaveData& s = *saved;
    playerWinCount = s.winByPlayer;
    playerGameWinCount = s.winByGameEnd;
    // Used from here on as the number of the round in progress: a stored 12 means eleven rounds
    // are finished.
    totalRoundsCount = s.totalRoundsPlayed;
    currentGameNumber = s.totalGamesPlayed;
    roundsInCurrentGame = s.roundsInCurrentGame;
    consecutiveGameWins = s.consecutiveGameWins;
    consecutiveGameLosses = s.consecutiveGameLosses;
    consecutiveRoundWins = s.consecutiveRoundWins;
    consecutiveRoundLosses = s.consecutiveRoundLosses;
    currentGameScoreDiff = s.currentGameScoreDiff;
    consecutiveWinAILevelBoost = s.consecutiveWinAILevelBoost;
    cachedBoostedLevel = static_cast<AIDifficultyLevel>(s.cachedBoostedLevel);
    isScoreDiffInterferenceActive = s.isScoreDiffInterferenceActive;
    isGameStreakInterferenceActive = s.isGameStreakInterferenceActive;
    curGameWinTarget = s.curGameWinTarget;
    hasResetAfterTutorial = s.hasResetAfterTutorial;
    normalLowWinRateEscalateToSimple = s.normalLowWinRateEscalateToSimple;
    normalHighWinRateEscalateToExtreme = s.normalHighWinRateEscalateToExtreme;
    postTutorialRoundsPlayed = s.postTutorialRoundsPlayed;
    postTutorialRoundWins = s.postTutorialRoundWins;
    hasTriggeredWinStreakRhythm = s.hasTriggeredWinStreakRhythm;
    isInWinStreakRhythm = s.isInWinStreakRhythm;
    winStreakRhythmRound = s.winStreakRhythmRound;
    lastNarrowWinTriggeredRound = s.lastNarrowWinTriggeredRound;
    // The order is required, then completed. Both are ints, so swapping them would compile and
    // silently change when the period ends.
    SetGameControlState(s.gameControlLosesRequired, s.gameControlLosesCompleted, s.isInGameControlPeriod);
    // These values live in the interference manager rather than here, so they are restored only if
    // it already exists at load time.
    if (interferenceManager) {
        interferenceManager->playerHandDifficulty = s.playerHandDifficulty;
        interferenceManager->aiHandDifficulty = s.aiHandDifficulty;
        interferenceManager->playerHandDifficultyId = s.playerHandDifficultyId;
        interferenceManager->aiHandDifficultyId = s.aiHandDifficultyId;
        interferenceManager->m_WinStreakRhythmTargetWinType = s.winStreakRhythmTargetWinType;
    }
}

void GameFlowController::SetGameAndRoundNumber(int gameNumber, int roundNumber, int roundsInGame) {
    currentGameNumber = gameNumber;
    totalRoundsCount = roundNumber;
    roundsInCurrentGame = roundsInGame;
}

void GameFlowController::SetGameControlState(int losesRequired, int losesCompleted, bool isInPeriod) {
    gameControlLosesRequired = losesRequired;
    gameControlLosesCompleted = losesCompleted;
    isInGameControlPeriod = isInPeriod;
}

// Advances the round without a result: no win, streak or game control change, no save and no
// EndRound on the report. After the tutorial the round still adds to the rounds played, which
// lowers the share of wins.
void GameFlowController::OnRoundEndAddData() {
    const int n = totalRoundsCount;
    if (ReportData* report = Report()) report->SetStartTotal_Rounds(n);
    ++totalRoundsCount;
    ++roundsInCurrentGame;
    if (n > jsonConfiguredRounds) ++postTutorialRoundsPlayed;
}

void GameFlowController::SetPlayerStats(int totalRounds, int playerWins, int gameNumber) {
    totalRoundsCount = totalRounds;
    playerWinCount = playerWins;
    currentGameNumber = gameNumber;
}

std::string GameFlowController::GetCurrentStatusDescription() const {
    std::ostringstream s;
    s << "第" << totalRoundsCount << "轮 第" << currentGameNumber << "局 胜率" << currentWinRate() << " 连胜"
      << consecutiveRoundWins << " 连败" << consecutiveRoundLosses << " 来源"
      << static_cast<int>(GetCurrentInterferenceSourceType());
    return s.str();
}

// Mind the order in the pairs: the post-tutorial pair is rounds played, then rounds won, so 12/7
// is seven wins in twelve; the control pair is losses completed, then losses required.
void GameFlowController::PrintFullStatus() const {
    std::ostringstream s;
    s << "[GameFlowController] " << GetCurrentStatusDescription() << " 教学轮" << jsonConfiguredRounds
      << " 教学后" << postTutorialRoundsPlayed << "/" << postTutorialRoundWins << " 局连胜" << consecutiveGameWins
      << " 局连败" << consecutiveGameLosses << " 分差" << currentGameScoreDiff << " 加成" << consecutiveWinAILevelBoost
      << " 节奏" << isInWinStreakRhythm << "/" << winStreakRhythmRound << " 控制" << isInGameControlPeriod << " "
      << gameControlLosesCompleted << "/" << gameControlLosesRequired << " 险胜" << lastNarrowWinTriggeredRound;
    vantor::Log::i(s.str());
}

#ifdef GIN_DEVELOPER_OPERATIONS

namespace {
// Without a saveGameState service the developer operations change memory only.
void Save(const GameFlowController::MatchServices& services) {
    if (services.saveGameState) services.saveGameState();
}
}  // namespace

// Moves to the last configured round, not past it. With 5 configured rounds the player still
// finishes round 5, and its end leads to round 6, where the tutorial reset becomes due.
void GameFlowController::SkipTutorial() {
    if (totalRoundsCount >= jsonConfiguredRounds) return;
    totalRoundsCount = jsonConfiguredRounds;
    Save(m_Services);
}

void GameFlowController::SetPlayerWinCount(int winCount) {
    if (winCount < 0 || winCount > totalRoundsCount) return;
    playerWinCount = winCount;
    Save(m_Services);
}

void GameFlowController::CheatModifyWinRate(float targetWinRate) {
    // Written as a negated range test so that NaN is refused too, since each comparison with NaN
    // is false.
    if (!(targetWinRate >= 0.0f && targetWinRate <= 1.0f)) return;
    if (totalRoundsCount < 20) {
        vantor::UIServices::ShowFloatMessage("请在20轮使用此功能");
        return;
    }
    // Only the wins are rewritten; the rounds played stay. Halves go to the even number under the
    // default rounding mode: 25 rounds at 0.5 give 12.5, stored as 12.
    postTutorialRoundWins = static_cast<int>(std::nearbyint(postTutorialRoundsPlayed * static_cast<double>(targetWinRate)));
    // Called last, once the new win number is in place.
    RefreshNonInterferenceAIDifficultyByWinRate(true);
}

namespace {
// Sets one streak and clears its opposite, from round 11 on.
void SetStreak(int value, int round, int& streak, int& opposite) {
    // A negative value is dropped without a message, unlike a call made too early.
    if (value < 0) return;
    if (round <= 10) {
        vantor::UIServices::ShowFloatMessage("请在10轮使用此功能");
        return;
    }
    streak = value;
    opposite = 0;
}
}  // namespace

void GameFlowController::CheatModifyConsecutiveWins(int wins) {
    SetStreak(wins, totalRoundsCount, consecutiveRoundWins, consecutiveRoundLosses);
}
void GameFlowController::CheatModifyConsecutiveLosses(int losses) {
    SetStreak(losses, totalRoundsCount, consecutiveRoundLosses, consecutiveRoundWins);
}
// The game streaks are gated by the round number as well, not by the number of games played.
void GameFlowController::CheatModifyConsecutiveGameWins(int wins) {
    SetStreak(wins, totalRoundsCount, consecutiveGameWins, consecutiveGameLosses);
}
void GameFlowController::CheatModifyConsecutiveGameLosses(int losses) {
    SetStreak(losses, totalRoundsCount, consecutiveGameLosses, consecutiveGameWins);
}

void GameFlowController::CheatJumpToRound(int targetRound) {
    if (targetRound <= 0) {
        vantor::UIServices::ShowFloatMessage("请输入大于0的轮数");
        return;
    }
    totalRoundsCount = targetRound;
    roundsInCurrentGame = std::max(1, roundsInCurrentGame);
    if (targetRound > jsonConfiguredRounds) {
        hasResetAfterTutorial = true;
        // The target round is in progress and not yet played: jumping to 11 with 5 configured
        // rounds leaves rounds 6 to 10 finished, and 11 - 5 - 1 = 5. The wins are then capped at 5
        // so they cannot exceed the rounds.
        postTutorialRoundsPlayed = targetRound - jsonConfiguredRounds - 1;
        postTutorialRoundWins = std::min(postTutorialRoundWins, postTutorialRoundsPlayed);
    } else {
        // Jumping back into the tutorial arms the reset again, so it runs when the player next
        // leaves it.
        hasResetAfterTutorial = false;
        postTutorialRoundsPlayed = postTutorialRoundWins = 0;
    }
    // Before round N at most N - 1 rounds can have been won.
    playerWinCount = std::min(playerWinCount, targetRound - 1);
    Save(m_Services);
}

#endif  // GIN_DEVELOPER_OPERATIONS

}  // namespace gin
