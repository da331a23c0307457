#pragma once
// The per-round memory of a steered round: the target winner, both seats' deadwood, how many turns
// the computer could knock, the turn counters that pace the player's good cards, the computer's gin
// plan, the computer's level chosen for the round and the escalation memory between win-rate
// rounds. The steering executor owns one; the decision layer shares it. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "game/cards/CardData.h"
#include "game/data/AIDifficultySettings.h"
#include "game/steering/TutorialFeedingPlanner.h"

namespace gin {

// Tunable constants of the round memory; never changed after construction. Only the good-card
// cycle is read by the running system; the rest is offered to tools and the getters below.
struct InterferenceAlgorithmConfig {
    float aiDifficulty4ProbabilityWhenPlayerWins = 0.3f;
    float aiDifficulty5ProbabilityWhenPlayerWins = 0.7f;
    float playerDifficulty2ProbabilityWhenPlayerWins = 0.3f;
    float playerDifficulty3ProbabilityWhenPlayerWins = 0.7f;
    bool keepAIDeadwoodHigherThanPlayer = true;
    int playerFeedingCycleLength = 3;
    int playerRandomRoundsInCycle = 2;
    int playerGoodCardRoundsInCycle = 1;
    float aiKnockProbabilityWhenPlayerUnder10 = 0.1f;
    float aiDifficulty2ProbabilityWhenPlayerLoses = 0.2f;
    float aiDifficulty3ProbabilityWhenPlayerLoses = 0.8f;
    float playerDifficulty4ProbabilityWhenPlayerLoses = 0.5f;
    float playerDifficulty5ProbabilityWhenPlayerLoses = 0.5f;
    bool keepAIDeadwoodLowerThanPlayer = true;
    bool playerRandomOnlyWhenPlayerLoses = true;
    int aiWaitTurnsBeforeGin = 2;
    float aiKnockFirstTriggerProbability = 0.3f;
    float aiKnockSecondTriggerProbability = 0.5f;
    float aiGinThirdTriggerProbability = 1.0f;
    bool autoGinOnRandomOrPlayerDiscard = true;
    bool alwaysGinOrBigGin = true;

    // False above 9 points; otherwise an engine float in [0, 1] below the knock probability.
    bool ShouldAIKnockWhenPlayerWins(int playerDeadwood) const;
    // The good-card cycle on a given turn (see `InterferenceAlgorithmController`).
    bool ShouldFeedGoodCardToPlayerWhenPlayerWins(int turnInCycle) const;
    bool ShouldFeedGinCardOnThirdTurn(int canKnockTurnCount) const { return canKnockTurnCount > 0; }
    bool ShouldAutoGinOnRandomOrPlayerDiscard() const { return autoGinOnRandomOrPlayerDiscard; }
    bool IsAlwaysGinOrBigGin() const { return alwaysGinOrBigGin; }
};

class InterferenceAlgorithmController {
public:
    // A default configuration when none is given. `showDebugLog` governs diagnostics, which this
    // build does not write.
    explicit InterferenceAlgorithmController(std::shared_ptr<const InterferenceAlgorithmConfig> config = nullptr,
                                             bool showDebugLog = false);

    // A new steered round: the target; the counters, deadwoods and flags of the round back to 0 and
    // the round's level to Low and not yet computed. The escalation memory, the gin plan, the hands
    // and the knock-count mark stay.
    void StartNewInterferenceRound(bool targetPlayerWin);
    void ResetTurn();
    // One more completed pair of moves.
    void IncrementTurn();
    // The seats' current hands (copies of the executor's records).
    void UpdateHands(const std::vector<CardData>& playerHand, const std::vector<CardData>& aiHand);
    // Both deadwoods from the recorded hands, the computer's knock and gin state, and, in a
    // computer-target round, at most one count per turn of a turn in which the computer could knock.
    void UpdateDeadwood();

    // The computer's level for this steered round, from the decision layer's source and streaks (the
    // defaults of each side without a decision layer): computed once per round and cached.
    AIDifficultyLevel GetInterferenceDiscardAIDifficulty();
    // winner: 0 tie, 1 player, 2 computer. Win-rate rounds remember whether their target missed.
    void OnInterferenceRoundEnd(int winner);

    // A computer-target round in which the computer could already knock.
    bool ShouldFeedGinCard() const { return !targetPlayerWin && aiCanKnockTurnCount > 0; }
    // The computer's gin plan from `availableCards`, when its hand is known.
    void GenerateAIGinFeedingPlan(const std::vector<CardData>& availableCards, int maxTurns);
    // Takes the plan's next card; none without a plan or when it is empty.
    std::optional<CardData> GetNextGinCardFromPlan();
    // Player-target rounds: every third turn of the good-card cycle.
    bool ShouldFeedGoodCardToPlayer() const;

    void RestoreInterferenceAIMemory(bool playerWinEscalateToSimple, bool playerLoseEscalateToExtreme,
                                     bool targetPlayerWinValue, int aiCanKnockTurnCountValue,
                                     int playerFeedingTurnCountValue, int currentTurnValue,
                                     bool difficultyCalculatedThisRound, AIDifficultyLevel cachedDifficultyForCurrentRound);
    void RestoreTargetPlayerWin(bool flag) { targetPlayerWin = flag; }

    bool GetTargetPlayerWin() const { return targetPlayerWin; }
    int GetCurrentTurn() const { return currentTurn; }
    int GetAICanKnockTurnCount() const { return aiCanKnockTurnCount; }
    int GetPlayerFeedingTurnCount() const { return playerFeedingTurnCount; }
    bool GetPlayerWinEscalateToSimple() const { return m_PlayerWinEscalateToSimple; }
    bool GetPlayerLoseEscalateToExtreme() const { return m_PlayerLoseEscalateToExtreme; }
    bool GetDifficultyCalculatedThisRound() const { return m_DifficultyCalculatedThisRound; }
    AIDifficultyLevel GetCachedDifficultyForCurrentRound() const { return m_CachedDifficultyForCurrentRound; }
    bool ShouldUseWeakAI() const { return targetPlayerWin; }
    bool ShouldUseEnhancedAI() const { return !targetPlayerWin; }
    bool ShouldKeepAIDeadwoodHigher() const { return targetPlayerWin && config->keepAIDeadwoodHigherThanPlayer; }
    bool ShouldKeepAIDeadwoodLower() const { return !targetPlayerWin && config->keepAIDeadwoodLowerThanPlayer; }

    std::shared_ptr<const InterferenceAlgorithmConfig> config;
    bool targetPlayerWin = true;
    int currentPlayerDeadwood = 0, currentAIDeadwood = 0;
    int aiCanKnockTurnCount = 0;
    int currentTurn = 0;
    int playerFeedingTurnCount = 0;
    bool aiCanKnock = false, aiCanGin = false;
    std::vector<CardData> playerHand, aiHand;
    std::optional<TutorialFeedingPlanner::FeedingPlan> aiGinFeedingPlan;

private:
    bool m_PlayerWinEscalateToSimple = false;
    bool m_PlayerLoseEscalateToExtreme = false;
    AIDifficultyLevel m_CachedDifficultyForCurrentRound = AIDifficultyLevel::Low;
    bool m_DifficultyCalculatedThisRound = false;
    bool hasCountedKnockThisTurn = false;
};

// The deadwood of a hand as the table counts it (its least deadwood split into melds), and the
// points of its highest card left unmelded by that split (0 when none is).
struct TableDeadwood {
    int deadwood = 0;
    int highestUnmelded = 0;
};
TableDeadwood TableDeadwoodOf(const std::vector<CardData>& hand, bool isBot);

}  // namespace gin
