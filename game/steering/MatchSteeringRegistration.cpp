/*
 * Connects the steering singletons to the match driver through callbacks and one adapter object.
 * Registration announces the flow controller, gives it its callbacks and then makes the adapter
 * the current IMatchSteering, after which the driver's calls are forwarded to
 * GameFlowController::S(). The callbacks look up the current driver or game data at the moment
 * they run, so they can be installed before a match exists and give an empty answer without one.
 * The adapter also copies the steering state into the saved match and back, and on the way back
 * the order of the steps matters.
 */
#include "game/steering/MatchSteeringRegistration.h"

#include <algorithm>

#include "game/data/GameData.h"
#include "game/match/GinGameManager.h"
#include "game/steering/GameFlowController.h"
#include "game/steering/GameInterferenceManager.h"

namespace gin {

namespace {

// Null stands both for no current table driver and for a current driver of another type, so one
// null test is enough for callers.
GinGameManager* Driver() { return dynamic_cast<GinGameManager*>(ITableDriver::Current()); }

// What the decision layer and its executor ask of the match driver.
void HookServices(GameFlowController& flow) {
    GameFlowController::MatchServices services;
    services.pointsToWin = []() -> std::optional<int> {
        // No driver and a bid without a positive target give the same answer, none, so a target of
        // 0 is not passed on as a real one.
        GinGameManager* driver = Driver();
        if (!driver || driver->bid().pointsToWin <= 0) return std::nullopt;
        return driver->bid().pointsToWin;
    };
    services.loadGameState = []() -> std::shared_ptr<const GinGameSaveData> {
        // The shared pointer keeps the record alive for the caller even if GameData takes another
        // record meanwhile.
        const GameData* data = GameData::Current();
        return data ? data->ginRummySavedGame : nullptr;
    };
    services.saveGameState = [] {
        if (GinGameManager* driver = Driver()) driver->SaveGameState();
    };
    flow.SetMatchServices(std::move(services));
    // Plans made outside a draw see the stock of the round value, in draw order.
    GameInterferenceManager::S().SetAvailableCardsProvider([]() -> std::vector<CardData> {
        // The list is a copy, so a planner may take cards out of it without touching the stock.
        // Without a driver or a round it is empty, which FindBestCardToReduceDeadwood reads as the
        // whole deck and FindBestCardToReduceDeadwoodScore as nothing to choose from.
        const GinGameManager* driver = Driver();
        const Round* round = driver ? driver->GetRound() : nullptr;
        return round ? round->stock.ToCardData() : std::vector<CardData>{};
    });
}

// Both bounds are inclusive. The test comes before the cast, so the enum cannot take a number
// outside the range: with bounds 0 and 1, a stored 2 gives the fallback.
template <class E>
E InRange(int value, int low, int high, E fallback) {
    return value >= low && value <= high ? static_cast<E>(value) : fallback;
}

// Holds no state of its own; the controller is fetched anew on each call, which is also why the
// const methods can read it without a member.
class FlowSteering final : public IMatchSteering {
public:
    static GameFlowController& Flow() { return GameFlowController::S(); }

    void Initialize() override {
        // The services go in before the controller initializes, so they are already in place for
        // whatever its start-up asks of them.
        GameFlowController& flow = Flow();
        HookServices(flow);
        flow.Initialize();
    }
    void ResetTurn() override { Flow().ResetTurn(); }
    void StartNewRoundByGFC() override { Flow().StartNewRoundByGFC(); }
    void IncrementTurn() override { Flow().IncrementTurn(); }
    void UpdatePlayerHand(const std::vector<CardData>& cards) override { Flow().UpdatePlayerHand(cards); }
    void UpdateAIHand(const std::vector<CardData>& cards) override { Flow().UpdateAIHand(cards); }
    void UpdateHands(const std::vector<CardData>& player, const std::vector<CardData>& ai) override {
        Flow().UpdateHands(player, ai);
    }
    void UpdateCurrentGameScoreDiff(int playerScore, int aiScore) override {
        Flow().UpdateCurrentGameScoreDiff(playerScore, aiScore);
    }
    void OnRoundEnd(int result) override { Flow().OnRoundEnd(result); }
    void OnGameComplete(bool playerWon) override { Flow().OnGameComplete(playerWon); }
    // Without GIN_DEVELOPER_OPERATIONS the body is empty and the call has no effect.
    void SkipTutorial() override {
#ifdef GIN_DEVELOPER_OPERATIONS
        Flow().SkipTutorial();
#endif
    }

    int totalRoundsCount() const override { return Flow().totalRoundsCount; }
    int roundsInCurrentGame() const override { return Flow().roundsInCurrentGame; }
    int consecutiveRoundWins() const override { return Flow().consecutiveRoundWins; }
    int GetCurrentTurn() const override { return Flow().GetCurrentTurn(); }
    void SetCurrentTurn(int turn) override { Flow().SetCurrentTurn(turn); }

    // Enums go into the record as plain integers; RestoreFromSave checks their range before it
    // turns them back. A new field needs a line here and, if it must survive loading, a matching
    // step there.
    void WriteSaveData(GinGameSaveData& r) const override {
        const GameFlowController& f = Flow();
        r.totalRoundsPlayed = f.GetTotalRoundsCount();
        r.totalGamesPlayed = f.GetCurrentGameNumber();
        r.winByPlayer = f.GetPlayerWinCount();
        r.winByGameEnd = f.GetPlayerGameWinCount();
        r.roundsInCurrentGame = f.GetRoundsInCurrentGame();
        r.postTutorialRoundsPlayed = f.GetPostTutorialRoundsPlayed();
        r.postTutorialRoundWins = f.GetPostTutorialRoundWins();
        r.hasResetAfterTutorial = f.GetHasResetAfterTutorial();
        r.consecutiveGameWins = f.GetConsecutiveGameWins();
        r.consecutiveGameLosses = f.GetConsecutiveGameLosses();
        r.consecutiveRoundWins = f.GetConsecutiveRoundWins();
        r.consecutiveRoundLosses = f.GetConsecutiveRoundLosses();
        r.currentGameScoreDiff = f.GetCurrentGameScoreDiff();
        r.isScoreDiffInterferenceActive = f.GetIsScoreDiffInterferenceActive();
        r.isGameStreakInterferenceActive = f.GetIsGameStreakInterferenceActive();
        r.curGameWinTarget = f.GetCurGameWinTarget();
        r.aiHandDifficulty = f.GetAIDifficult();
        r.playerHandDifficulty = f.GetPlayerDifficult();
        r.playerHandDifficultyId = f.GetPlayerDifficultId();
        r.aiHandDifficultyId = f.GetAIDifficultId();
        r.lastNarrowWinTriggeredRound = f.GetLastNarrowWinTriggeredRound();

        r.currentRoundTurns = f.GetCurrentTurn();
        r.currentInterferenceType = static_cast<int>(f.GetCurrentInterferenceType());
        r.currentInterferenceSource = static_cast<int>(f.GetCurrentInterferenceSourceType());
        const GameInterferenceManager* executor = f.GetInterferenceManager();
        // The executor may be absent; the record then gets 5 here and -1 for the rhythm's win type
        // further down, so both fields are still written.
        r.maxTurnsForInterference = executor ? executor->maxTurnsForInterference : 5;
        r.isInterferenceEnabled = f.GetIsInterferenceEnabled();
        r.targetWinnerIsPlayer = f.GetTargetWinnerIsPlayer();
        r.winType = f.GetTargetWinType();
        if (const InterferenceAlgorithmController* memory = f.GetAlgorithmController()) {
            r.interferenceWinEscalateToSimple = memory->GetPlayerWinEscalateToSimple();
            r.interferenceLoseEscalateToExtreme = memory->GetPlayerLoseEscalateToExtreme();
            r.aiCanKnockTurnCount = memory->GetAICanKnockTurnCount();
            r.playerFeedingTurnCount = memory->GetPlayerFeedingTurnCount();
            r.difficultyCalculatedThisRound = memory->GetDifficultyCalculatedThisRound();
            r.cachedDifficultyForCurrentRound = static_cast<int>(memory->GetCachedDifficultyForCurrentRound());
        } else {
            // Without algorithm memory the fields are reset rather than left alone, since the
            // record passed in may still hold values from an earlier save. The cached level
            // becomes 1, the lowest that RestoreFromSave accepts.
            r.interferenceWinEscalateToSimple = r.interferenceLoseEscalateToExtreme = false;
            r.aiCanKnockTurnCount = r.playerFeedingTurnCount = 0;
            r.difficultyCalculatedThisRound = false;
            r.cachedDifficultyForCurrentRound = 1;
        }
        r.normalLowWinRateEscalateToSimple = f.GetNormalLowWinRateEscalateToSimple();
        r.normalHighWinRateEscalateToExtreme = f.GetNormalHighWinRateEscalateToExtreme();
        r.consecutiveWinAILevelBoost = f.GetConsecutiveWinAILevelBoost();
        r.cachedBoostedLevel = static_cast<int>(f.GetCachedBoostedLevel());
        r.hasTriggeredWinStreakRhythm = f.GetHasTriggeredWinStreakRhythm();
        r.isInWinStreakRhythm = f.GetIsInWinStreakRhythm();
        r.winStreakRhythmRound = f.GetWinStreakRhythmRound();
        r.winStreakRhythmTargetWinType = executor ? executor->m_WinStreakRhythmTargetWinType : -1;
        r.gameControlLosesRequired = f.GetGameControlLosesRequired();
        r.gameControlLosesCompleted = f.GetGameControlLosesCompleted();
        r.isInGameControlPeriod = f.GetIsInGameControlPeriod();
    }

    // The rules run again to rebuild what is not saved (the configured round, the rhythm's
    // switches), then the saved state overrides what they set. Values out of range (a damaged or
    // edited record) become the unsteered defaults.
    void RestoreFromSave(const GinGameSaveData& s) override {
        GameFlowController& f = Flow();
        const auto source = InRange<InterferenceSourceType>(s.currentInterferenceSource, 0, 9, InterferenceSourceType::None);
        const auto type = InRange<InterferenceType>(s.currentInterferenceType, 0, 1, InterferenceType::None);
        const auto cached = InRange<AIDifficultyLevel>(s.cachedDifficultyForCurrentRound, 1, 5, AIDifficultyLevel::Low);
        // One clamped turn serves both the controller and the algorithm memory below, so the two
        // cannot disagree after a negative stored value.
        const int turn = std::max(0, s.currentRoundTurns);
        f.DetermineCurrentRoundMode(source, true);
        f.CheckNarrowWinOrCloseCall();
        // The round total is taken straight from the record, because the controller receives its
        // counters only in the next step.
        if (GameInterferenceManager* executor = f.GetInterferenceManager()) executor->RestoreRoundConfig(s.totalRoundsPlayed);
        f.SetGameAndRoundNumber(s.totalGamesPlayed, s.totalRoundsPlayed, s.roundsInCurrentGame);
        f.SetCurrentTurn(turn);
        f.RestoreInterferenceState(type, s.maxTurnsForInterference, s.isInterferenceEnabled, s.targetWinnerIsPlayer, source);
        if (InterferenceAlgorithmController* memory = f.GetAlgorithmController())
            memory->RestoreInterferenceAIMemory(s.interferenceWinEscalateToSimple, s.interferenceLoseEscalateToExtreme,
                                                s.targetWinnerIsPlayer, std::max(0, s.aiCanKnockTurnCount),
                                                std::max(0, s.playerFeedingTurnCount), turn,
                                                s.difficultyCalculatedThisRound, cached);
        // The refreshes come last so that they work on the restored state and not on what the
        // rules set at the top.
        f.RefreshNonInterferenceAIDifficultyByWinRate(true);
        f.RefreshInterferenceAIDifficulty();
    }
};

}  // namespace

IMatchSteering& FlowMatchSteering() {
    // Built on the first call and kept until the program ends, so the plain pointer given to
    // SetCurrent stays valid.
    static FlowSteering steering;
    return steering;
}

void RegisterMatchSteering() {
    // The adapter is seated last, so the first event from the driver meets a controller that is
    // announced and has its services. Initialize hooks the same services again, which merely
    // replaces them with equal ones.
    GameFlowController& flow = GameFlowController::S();
    flow.AnnounceToTable();
    HookServices(flow);
    IMatchSteering::SetCurrent(&FlowMatchSteering());
}

void UnregisterMatchSteering() {
    IMatchSteering::SetCurrent(nullptr);
    IStockSteering::SetCurrent(nullptr);
    // Existing() may answer null, so the callbacks are cleared only on a controller that is there.
    if (GameFlowController* flow = GameFlowController::Existing()) flow->SetMatchServices({});
    GameInterferenceManager::S().SetAvailableCardsProvider(nullptr);
}

}  // namespace gin
