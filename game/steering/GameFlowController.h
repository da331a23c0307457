#pragma once
// The decision layer of outcome steering. Before every deal it decides whether the coming round is
// steered and how (target seat, source, turn limit), has the executor (`GameInterferenceManager`)
// prepare the round and sets the computer's strength. It keeps the player's lifetime counters those
// rules read, runs the game-control schedule, the narrow-win cycle and the win-streak rhythm, and
// is the facade through which the table, the seats and the computer reach the executor and the
// round memory; without an executor every facade query answers its neutral value.
//
// A plain singleton; no engine callbacks, events or timers. Everything runs on the main thread and
// on plain values, driven by the match driver: `Initialize` at a new or restored match; per round
// `ResetTurn`, `StartNewRoundByGFC`, the deal (`GetPlayerInitialHand`, the up-card), then per
// completed turn pair `IncrementTurn` and after every move `UpdatePlayerHand` / `UpdateAIHand`;
// at round end `UpdateCurrentGameScoreDiff` (settled rounds only, never a tie), `OnRoundEnd` and,
// when the match is over, `OnGameComplete`. The counters have no store of their own: they travel in
// the saved match (`GinGameSaveData`), written by the match driver from the getters below and read
// back by the first `Initialize` of a process.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/base/TSingleton.h"
#include "game/cards/Enums.h"
#include "game/data/AIDifficultySettings.h"
#include "game/data/GinGameSaveData.h"
#include "game/data/RemoteConfigRecords.h"
#include "game/steering/GameInterferenceManager.h"
#include "game/steering/InterferenceAlgorithmController.h"
#include "game/steering/StockSteering.h"
#include "game/steering/WinStreakRhythmLogic.h"

namespace gin {

// The six values of the game-control schedule's two windows; -1 where not configured.
struct GameControlThresholds {
    int lose1StartA = -1, lose2StartA = -1, recoverA = -1;
    int lose1StartB = -1, lose2StartB = -1, recoverB = -1;
    bool operator==(const GameControlThresholds&) const = default;
};

// The four ascending win-rate thresholds T1 < T2 < T3 < T4.
struct WinRateThresholds {
    double lowEdge = 0, lowHigh = 0, midHigh = 0, highEdge = 0;
    bool operator==(const WinRateThresholds&) const = default;
};

class GameFlowController final : public vantor::TSingleton<GameFlowController> {
public:
    // The configured rounds of a fresh install, as JSON.
    static const char* const kConfigJson;
    static constexpr int postTutorialInterferenceDelayRounds = 10;

    void OnSingletonInit() override;
    // Announces the table's view of this controller (`IStockSteering::SetCurrent`), as creation does.
    void AnnounceToTable() { IStockSteering::SetCurrent(&m_TableView); }
    // The instance once it has been created; none before (the planners ask without creating it).
    static GameFlowController* Existing() { return s_Existing; }

    // What the decision layer asks of the match driver; unset members have the defaults noted.
    struct MatchServices {
        // The current match's target score (none without a match: the margin is then 25).
        std::function<std::optional<int>()> pointsToWin;
        // The saved match the counters are read from (default: the player data's saved match).
        std::function<std::shared_ptr<const GinGameSaveData>()> loadGameState;
        // Saves the match at once (the developer operations; default: nothing).
        std::function<void()> saveGameState;
        // Reschedules the push messages tied to the lifetime round wins (default: nothing).
        std::function<void(int winCountRounds)> updateLevelPushMsg;
    };
    void SetMatchServices(MatchServices services) { m_Services = std::move(services); }

    // ---- counters (saved with the match) --------------------------------------------------------
    std::string configJson = kConfigJson;
    int playerWinCount = 0;
    int playerGameWinCount = 0;
    int totalRoundsCount = 1;  // the lifetime number of the current round, from 1
    int currentGameNumber = 1;
    int roundsInCurrentGame = 1;
    int postTutorialRoundsPlayed = 0;
    int postTutorialRoundWins = 0;
    bool hasResetAfterTutorial = false;
    int consecutiveGameWins = 0, consecutiveGameLosses = 0;
    int consecutiveRoundWins = 0, consecutiveRoundLosses = 0;
    int consecutiveWinAILevelBoost = 0;
    AIDifficultyLevel cachedBoostedLevel = AIDifficultyLevel::Low;
    int currentGameScoreDiff = 0;
    bool isScoreDiffInterferenceActive = false;
    bool isGameStreakInterferenceActive = false;
    int curGameWinTarget = -1;  // -1 none, 1 player, 2 computer
    bool normalLowWinRateEscalateToSimple = false;
    bool normalHighWinRateEscalateToExtreme = false;
    bool hasTriggeredWinStreakRhythm = false;
    bool isInWinStreakRhythm = false;
    int winStreakRhythmRound = 0;
    std::unique_ptr<WinStreakRhythmLogic> winStreakRhythmLogic;
    bool enableGameControlSystem = false;
    int gameControlLosesRequired = 0, gameControlLosesCompleted = 0;
    bool isInGameControlPeriod = false;
    int jsonConfiguredRounds = 0;
    bool isInitialized = false;
    GameInterferenceManager* interferenceManager = nullptr;
    std::shared_ptr<InterferenceAlgorithmController> m_AlgorithmController;
    int m_Score = 25;
    int lastNarrowWinTriggeredRound = -1;

    // ---- decision ------------------------------------------------------------------------------
    // Once per process: binds the executor and its round memory, loads the configured rounds and
    // the counters of the saved match.
    void Initialize();
    void LoadJsonConfig();
    void StartNewRoundByGFC();
    // The round's mode, first rule that applies: tutorial, win-streak rhythm, game control, daily
    // first game, game streak and score difference, round streak, win rate, cool-down.
    void DetermineCurrentRoundMode(InterferenceSourceType sourceType, bool isRestore);
    void CheckNarrowWinOrCloseCall();
    bool CheckAndApplyDailyFirstGame(InterferenceSourceType sourceType);
    bool CheckScoreDiffInterference();
    bool CheckRoundStreakInterference();
    void HandleDynamicRound();
    // The integer before the first "|" of the day's card text; 2 when it is not one.
    int TryGetDailyFirstGameStartDay() const;
    int GetPlayerDaysSinceFirstPlay() const { return GameInterferenceManager::GetPlayerDaysSinceFirstPlay(); }
    bool IsInTutorialPhase() const { return totalRoundsCount <= jsonConfiguredRounds; }
    bool IsInConfiguredRounds() const;
    int GetRemainingTutorialRounds() const;
    bool IsInPostTutorialGracePeriod() const { return postTutorialRoundsPlayed < postTutorialInterferenceDelayRounds; }
    bool IsLowValueUser() const;
    InterferenceSourceType GetCurrentInterferenceSourceType() const;
    InterferenceType GetCurrentInterferenceType() const;
    GameInterferenceManager* GetInterferenceManager() const { return interferenceManager; }
    InterferenceAlgorithmController* GetAlgorithmController() const { return m_AlgorithmController.get(); }

    // ---- facade --------------------------------------------------------------------------------
    bool IsInterferenceEnabled() const;
    bool IsCloseCall() const;
    HandCardsData GetPlayerInitialHand(bool isForPlayer, int roundNumber);
    std::optional<CardData> GetFirstDiscardCard() const;
    std::optional<CardData> GetRecommendedCard(const std::vector<CardData>& availableCards, bool isForPlayer);
    std::optional<CardData> GetRecommendedCardForCloseCall(const std::vector<CardData>& availableCards, bool isForPlayer);
    // The computer's hand with the up-card, after its best discard (0 when everything melds).
    int CalculateDeadwoodScoreWithDiscard(const CardData& card) const;
    bool IsAIOneCardAwayFromTarget() const;
    bool ShouldForceGameEnd() const;
    int GetMaxTurns() const;
    int GetCurrentTurn() const;
    void SetCurrentTurn(int turn);
    bool GetTargetWinnerIsPlayer() const;
    bool GetTargetWinner() const;
    bool GetIsInterferenceEnabled() const;
    int GetTargetWinType() const;
    void RestoreInterferenceState(InterferenceType gameType, int maxTurns, bool isEnabled, bool targetPlayerWin,
                                  InterferenceSourceType source);
    void SetDifficult(int p, int a, int pId, int aId);
    void UpdatePlayerHand(const std::vector<CardData>& hand);
    void UpdateAIHand(const std::vector<CardData>& hand);
    // Both hands, the target seat's last: its plan is made once the other hand is known too.
    void UpdateHands(const std::vector<CardData>& playerHand, const std::vector<CardData>& aiHand);
    void UpdateAlgorithmControllerState(const std::vector<CardData>& playerHand, const std::vector<CardData>& aiHand);
    void ResetTurn();
    void IncrementTurn();
    void IncrementAlgorithmControllerTurn();

    // ---- statistics ----------------------------------------------------------------------------
    // playerWon: 0 tie, 1 player, 2 computer.
    void OnRoundEnd(int playerWon);
    void UpdateCurrentGameScoreDiff(int playerScore, int aiScore);
    void OnGameComplete(bool playerWon);
    void IncrementGameNumber() { ++currentGameNumber; }
    void TryResetStatsAfterTutorial();
    void LoadPlayerStats();
    // The counters reach storage with the next saved match; nothing is stored here.
    void SavePlayerStats() {}
    void SetGameAndRoundNumber(int gameNumber, int roundNumber, int roundsInGame);
    void SetGameControlState(int losesRequired, int losesCompleted, bool isInPeriod);
    void SetGameControlSystem(bool enabled) { enableGameControlSystem = enabled; }
    void OnRoundEndAddData();
    void ResetRoundsInCurrentGame() { roundsInCurrentGame = 1; }
    void SetPlayerStats(int totalRounds, int playerWins, int gameNumber);

    int GetPlayerWinCount() const { return playerWinCount; }
    int GetPlayerGameWinCount() const { return playerGameWinCount; }
    int GetTotalRoundsCount() const { return totalRoundsCount; }
    int GetCurrentGameNumber() const { return currentGameNumber; }
    int GetRoundsInCurrentGame() const { return roundsInCurrentGame; }
    int GetPostTutorialRoundsPlayed() const { return postTutorialRoundsPlayed; }
    int GetPostTutorialRoundWins() const { return postTutorialRoundWins; }
    int GetPostTutorialRoundWinsCount() const { return postTutorialRoundWins; }
    bool GetHasResetAfterTutorial() const { return hasResetAfterTutorial; }
    int GetConsecutiveGameWins() const { return consecutiveGameWins; }
    int GetConsecutiveGameLosses() const { return consecutiveGameLosses; }
    int GetConsecutiveRoundWins() const { return consecutiveRoundWins; }
    int GetConsecutiveRoundLosses() const { return consecutiveRoundLosses; }
    int GetConsecutiveWinAILevelBoost() const { return consecutiveWinAILevelBoost; }
    AIDifficultyLevel GetCachedBoostedLevel() const { return cachedBoostedLevel; }
    int GetCurrentGameScoreDiff() const { return currentGameScoreDiff; }
    bool GetIsScoreDiffInterferenceActive() const { return isScoreDiffInterferenceActive; }
    bool GetIsGameStreakInterferenceActive() const { return isGameStreakInterferenceActive; }
    int GetCurGameWinTarget() const { return curGameWinTarget; }
    bool GetNormalLowWinRateEscalateToSimple() const { return normalLowWinRateEscalateToSimple; }
    bool GetNormalHighWinRateEscalateToExtreme() const { return normalHighWinRateEscalateToExtreme; }
    bool GetHasTriggeredWinStreakRhythm() const { return hasTriggeredWinStreakRhythm; }
    bool GetIsInWinStreakRhythm() const { return isInWinStreakRhythm; }
    int GetWinStreakRhythmRound() const { return winStreakRhythmRound; }
    int GetGameControlLosesRequired() const { return gameControlLosesRequired; }
    int GetGameControlLosesCompleted() const { return gameControlLosesCompleted; }
    bool GetIsInGameControlPeriod() const { return isInGameControlPeriod; }
    int GetLastNarrowWinTriggeredRound() const { return lastNarrowWinTriggeredRound; }
    void SetLastNarrowWinTriggeredRound(int round) { lastNarrowWinTriggeredRound = round; }
    int GetPlayerDifficult() const { return interferenceManager ? interferenceManager->playerHandDifficulty : 0; }
    int GetPlayerDifficultId() const { return interferenceManager ? interferenceManager->playerHandDifficultyId : 0; }
    int GetAIDifficult() const { return interferenceManager ? interferenceManager->aiHandDifficulty : 0; }
    int GetAIDifficultId() const { return interferenceManager ? interferenceManager->aiHandDifficultyId : 0; }
    // The post-tutorial round win rate (0 before any post-tutorial round).
    double currentWinRate() const;
    double GetCurrentWinRate() const { return currentWinRate(); }
    double GetOpeningWinRate() const { return currentWinRate(); }

    WinPlayerType GetWinTarget() const;
    WinPlayerType GetGameTarget() const;
    std::string GetPlayerHandDescription() const;
    std::string GetAIHandDescription() const;
    std::string GetCurrentStatusDescription() const;
    void PrintFullStatus() const;

#ifdef GIN_DEVELOPER_OPERATIONS
    // ---- developer operations (debug builds only) ----------------------------------------------
    void SkipTutorial();
    void SetPlayerWinCount(int winCount);
    void CheatModifyWinRate(float targetWinRate);
    void CheatModifyConsecutiveWins(int wins);
    void CheatModifyConsecutiveLosses(int losses);
    void CheatModifyConsecutiveGameWins(int wins);
    void CheatModifyConsecutiveGameLosses(int losses);
    void CheatJumpToRound(int targetRound);
#endif

    // ---- computer strength ---------------------------------------------------------------------
    WinRateThresholds GetWinRateThresholds() const;
    // The four values of one remote record, or the phase's built-in set when the record is missing
    // or its values are not four ascending rates in [0, 1] (logged).
    static WinRateThresholds GetRateFromConfig(const WinRateControlConfig* rateCfg, bool before30,
                                               const std::string& userTypeTag);
    double lowWinRateThreshold() const { return GetWinRateThresholds().lowEdge; }
    double highWinRateThreshold() const { return GetWinRateThresholds().highEdge; }
    AIDifficultyLevel CalculateAIDifficultyByWinRateTable();
    static AIDifficultyLevel BoostAIDifficulty(AIDifficultyLevel current, int boostLevel);
    void RefreshNonInterferenceAIDifficultyByWinRate(bool noInterference);
    void RefreshInterferenceAIDifficulty();

    // ---- game control and the narrow-win cycle -------------------------------------------------
    GameControlThresholds GetGameControlThresholds() const;
    // The thresholds of a game-control text; all -1 when the text is empty, the schedule is not a
    // window pair in ascending order, or a window is out of order (logged).
    static GameControlThresholds ParseGameControlThresholds(const std::string& text);
    static void ParseGameControlSegment(const std::string& segment, bool isA, GameControlThresholds& thresholds);
    void CheckAndApplyGameControl();
    void CheckAndApplyNarrowWinOrCloseCallByNew();
    bool CheckAndApplyNarrowWinOrCloseCall();
    static const char* GetWinTypeName(int winType);

    // ---- win-streak rhythm ---------------------------------------------------------------------
    void CheckWinStreakRhythmTrigger();

    // Interference with the target and source (turn limit 8), then the round memory's round again.
    void SwitchRound(bool targetPlayerWin, InterferenceSourceType source);

private:
    void ClearEscalationFlags();
    void ApplyDefaultStats();
    int WinCountRounds() const;

    MatchServices m_Services;
    static inline GameFlowController* s_Existing = nullptr;

    // The table's view of the layer.
    class TableView final : public IStockSteering {
    public:
        explicit TableView(GameFlowController& owner) : m_Owner(owner) {}
        int totalRoundsCount() const override { return m_Owner.totalRoundsCount; }
        IInterferenceSource* interferenceManager() override {
            return m_Owner.interferenceManager ? &m_Owner.interferenceManager->tableView() : nullptr;
        }
        HandCardsData GetPlayerInitialHand(bool isPlayer, int round) override {
            return m_Owner.GetPlayerInitialHand(isPlayer, round);
        }

    private:
        GameFlowController& m_Owner;
    };
    TableView m_TableView{*this};
};

}  // namespace gin
