/*
 * Works out hand deadwood and keeps the steered round's memory: turn counts, the computer's knock
 * and gin readiness, and its discard difficulty. A round starts with StartNewInterferenceRound;
 * UpdateHands then stores both hands and UpdateDeadwood derives the figures from them, so the two
 * are called in that order. IncrementTurn drives the feeding cycle and reopens the per-turn knock
 * count. The round's result feeds two escalation flags that the next difficulty choice reads, with
 * the source and streaks taken from GameFlowController.
 */
#include "game/steering/InterferenceAlgorithmController.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "game/cards/MeldSearch.h"
#include "game/steering/GameFlowController.h"

namespace gin {

// The best meld arrangement gives the deadwood; the costliest card left outside it is what a
// discard could remove. An empty hand gives the default result, and cards past kMaxRuleCards are
// not counted.
TableDeadwood TableDeadwoodOf(const std::vector<CardData>& hand, bool isBot) {
    if (hand.empty()) return {};
    std::vector<PlainCard> cards;
    cards.reserve(hand.size());
    for (std::size_t i = 0; i < hand.size() && i < static_cast<std::size_t>(kMaxRuleCards); ++i) {
        const CardData& c = hand[i];
        // The id is the card's position in the hand, so bit i of the meld mask below stands for
        // cards[i].
        cards.push_back({static_cast<int>(i), static_cast<int>(c.color) * 13 + static_cast<int>(c.value),
                         c.color, c.value});
    }
    const MeldSearchResult result = FindBestSequences(cards, isBot, {});
    TableDeadwood out;
    out.deadwood = result.deadwood;
    const uint64_t melded = result.chosen.Mask();
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!(melded & (uint64_t{1} << i))) out.highestUnmelded = std::max(out.highestUnmelded, cards[i].GetCardPointsValue());
    return out;
}

// Ten points already counts as too many: the chance is rolled only for a player at 9 or less.
bool InterferenceAlgorithmConfig::ShouldAIKnockWhenPlayerWins(int playerDeadwood) const {
    if (playerDeadwood > 9) return false;
    return engine::Random::Range(0.0f, 1.0f) < aiKnockProbabilityWhenPlayerUnder10;
}

// Turns count from 1. With a cycle of 3 and 1 random round, turn 1 gives false, turns 2 and 3 give
// true, and turn 4 wraps to position 1 and gives false. The length check also prevents a modulo by
// zero.
bool InterferenceAlgorithmConfig::ShouldFeedGoodCardToPlayerWhenPlayerWins(int turnInCycle) const {
    if (playerFeedingCycleLength <= 0) return false;
    return ((turnInCycle - 1) % playerFeedingCycleLength) + 1 > playerRandomRoundsInCycle;
}

InterferenceAlgorithmController::InterferenceAlgorithmController(
    std::shared_ptr<const InterferenceAlgorithmConfig> cfg, bool /*showDebugLog*/)
    : config(cfg ? std::move(cfg) : std::make_shared<const InterferenceAlgorithmConfig>()) {}

// The two escalation flags are left alone here, since they carry the last result into this round's
// difficulty.
void InterferenceAlgorithmController::StartNewInterferenceRound(bool target) {
    targetPlayerWin = target;
    m_DifficultyCalculatedThisRound = false;
    aiCanKnockTurnCount = 0;
    currentTurn = 0;
    currentPlayerDeadwood = currentAIDeadwood = 0;
    playerFeedingTurnCount = 0;
    aiCanKnock = aiCanGin = false;
    m_CachedDifficultyForCurrentRound = AIDifficultyLevel::Low;
}

void InterferenceAlgorithmController::ResetTurn() {
    currentTurn = 0;
    playerFeedingTurnCount = 0;
    aiCanKnockTurnCount = 0;
}

void InterferenceAlgorithmController::IncrementTurn() {
    hasCountedKnockThisTurn = false;
    ++currentTurn;
    if (targetPlayerWin) ++playerFeedingTurnCount;
}

void InterferenceAlgorithmController::UpdateHands(const std::vector<CardData>& player, const std::vector<CardData>& ai) {
    playerHand = player;
    aiHand = ai;
}

// Has to run again after each UpdateHands, which leaves these figures unchanged.
void InterferenceAlgorithmController::UpdateDeadwood() {
    currentPlayerDeadwood = TableDeadwoodOf(playerHand, false).deadwood;
    if (aiHand.empty()) {
        currentAIDeadwood = 0;
        aiCanKnock = aiCanGin = false;
        return;
    }
    const TableDeadwood ai = TableDeadwoodOf(aiHand, true);
    currentAIDeadwood = ai.deadwood;
    // Deadwood 17 with an unmelded ten leaves 7 after the discard: a knock, but not gin.
    const int afterDiscard = ai.deadwood - ai.highestUnmelded;
    aiCanKnock = afterDiscard <= 10;
    aiCanGin = afterDiscard == 0;
    // Repeated calls within one turn count a possible knock once, until IncrementTurn clears the
    // mark.
    if (!targetPlayerWin && aiCanKnock && !hasCountedKnockThisTurn) {
        ++aiCanKnockTurnCount;
        hasCountedKnockThisTurn = true;
    }
}

// Chosen at the first request and then held for the round, so a streak or flag changing midway has
// no effect until the next start.
AIDifficultyLevel InterferenceAlgorithmController::GetInterferenceDiscardAIDifficulty() {
    if (m_DifficultyCalculatedThisRound) return m_CachedDifficultyForCurrentRound;
    const GameFlowController* flow = GameFlowController::Existing();
    const InterferenceSourceType source =
        flow ? flow->GetCurrentInterferenceSourceType() : InterferenceSourceType::None;
    AIDifficultyLevel level;
    if (targetPlayerWin) {
        if (!flow || source == InterferenceSourceType::ThreeGames) level = AIDifficultyLevel::Low;
        else if (source == InterferenceSourceType::ThreeRounds && flow->consecutiveRoundLosses > 3)
            level = AIDifficultyLevel::Simple;
        else if (source == InterferenceSourceType::WinRate)
            level = m_PlayerWinEscalateToSimple ? AIDifficultyLevel::Simple : AIDifficultyLevel::Low;
        else level = AIDifficultyLevel::Low;
    } else {
        // In ThreeRounds, three straight wins reach Extreme for a low-value user and four for
        // others; two wins stay at High.
        if (!flow || source == InterferenceSourceType::ThreeGames) level = AIDifficultyLevel::High;
        else if (source == InterferenceSourceType::ThreeRounds &&
                 flow->consecutiveRoundWins >= (flow->IsLowValueUser() ? 3 : 4))
            level = AIDifficultyLevel::Extreme;
        else if (source == InterferenceSourceType::WinRate)
            level = m_PlayerLoseEscalateToExtreme ? AIDifficultyLevel::Extreme : AIDifficultyLevel::High;
        else level = AIDifficultyLevel::High;
    }
    m_CachedDifficultyForCurrentRound = level;
    m_DifficultyCalculatedThisRound = true;
    return level;
}

// Must run while the flow still reports WinRate as its source. Only the flag of the current target
// changes, and the hoped-for winner clears it again.
void InterferenceAlgorithmController::OnInterferenceRoundEnd(int winner) {
    const GameFlowController* flow = GameFlowController::Existing();
    if (!flow || flow->GetCurrentInterferenceSourceType() != InterferenceSourceType::WinRate) return;
    if (targetPlayerWin) m_PlayerWinEscalateToSimple = winner != 1;
    else m_PlayerLoseEscalateToExtreme = winner != 2;
}

// With no hand recorded, an earlier plan stays in place.
void InterferenceAlgorithmController::GenerateAIGinFeedingPlan(const std::vector<CardData>& availableCards,
                                                               int maxTurns) {
    if (aiHand.empty()) return;
    aiGinFeedingPlan = TutorialFeedingPlanner::AnalyzeAndCreatePlan(&availableCards, aiHand,
                                                                    static_cast<int>(WinType::Gin), maxTurns);
}

std::optional<CardData> InterferenceAlgorithmController::GetNextGinCardFromPlan() {
    if (!aiGinFeedingPlan) return std::nullopt;
    return aiGinFeedingPlan->GetNextCard();
}

bool InterferenceAlgorithmController::ShouldFeedGoodCardToPlayer() const {
    if (!targetPlayerWin) return false;
    return config->ShouldFeedGoodCardToPlayerWhenPlayerWins(playerFeedingTurnCount);
}

// Sets the fields directly because a round start would zero the counters. The cached level counts
// only together with its calculated flag; hands and deadwood are not restored here.
void InterferenceAlgorithmController::RestoreInterferenceAIMemory(
    bool playerWinEscalateToSimple, bool playerLoseEscalateToExtreme, bool targetPlayerWinValue,
    int aiCanKnockTurnCountValue, int playerFeedingTurnCountValue, int currentTurnValue,
    bool difficultyCalculatedThisRound, AIDifficultyLevel cachedDifficultyForCurrentRound) {
    m_PlayerWinEscalateToSimple = playerWinEscalateToSimple;
    m_PlayerLoseEscalateToExtreme = playerLoseEscalateToExtreme;
    targetPlayerWin = targetPlayerWinValue;
    aiCanKnockTurnCount = aiCanKnockTurnCountValue;
    playerFeedingTurnCount = playerFeedingTurnCountValue;
    currentTurn = currentTurnValue;
    m_DifficultyCalculatedThisRound = difficultyCalculatedThisRound;
    m_CachedDifficultyForCurrentRound = cachedDifficultyForCurrentRound;
}

}  // namespace gin
