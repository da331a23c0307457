/*
 * Answers the computer seat's questions about the running round by forwarding them to the steering
 * controller. Each call looks the controller up afresh through Flow(), and the round-memory calls
 * go on through Memory(), so nothing is cached here. When either lookup gives null, the functions
 * return a fixed or default answer, and callers need no null checks.
 */
#include "game/ai/RegisteredSteering.h"

#include "game/match/MatchSteering.h"
#include "game/steering/GameFlowController.h"

namespace gin::registered_steering {

namespace {

GameFlowController* Flow() {
    GameFlowController* flow = GameFlowController::Existing();
    // The pointer is tested before its interference manager is asked for, so a missing controller
    // ends in null.
    return IMatchSteering::IsRegistered() && flow && flow->GetInterferenceManager() ? flow : nullptr;
}

InterferenceAlgorithmController* Memory() {
    GameFlowController* flow = Flow();
    return flow ? flow->GetAlgorithmController() : nullptr;
}

}  // namespace

std::optional<RoundView> Read() {
    GameFlowController* flow = Flow();
    if (!flow) return std::nullopt;
    RoundView v;
    v.totalRoundsCount = flow->totalRoundsCount;
    v.isInConfiguredRounds = flow->IsInConfiguredRounds();
    v.source = flow->GetCurrentInterferenceSourceType();
    v.currentTurn = flow->GetCurrentTurn();
    v.isInterferenceEnabled = flow->IsInterferenceEnabled();
    v.maxTurns = flow->GetMaxTurns();
    v.targetWinType = flow->GetTargetWinType();
    v.targetWinnerIsPlayer = flow->GetTargetWinnerIsPlayer();
    // When false, the Memory functions are giving their fallback answers, not values from the
    // round.
    v.hasRoundMemory = flow->GetAlgorithmController() != nullptr;
    return v;
}

bool MemoryTargetPlayerWin() {
    const InterferenceAlgorithmController* m = Memory();
    // Without round memory the player counts as the target winner, matching the default in
    // RoundView.
    return m ? m->GetTargetPlayerWin() : true;
}

int MemoryAICanKnockTurnCount() {
    const InterferenceAlgorithmController* m = Memory();
    return m ? m->GetAICanKnockTurnCount() : 0;
}

void MemoryUpdateDeadwood() {
    if (InterferenceAlgorithmController* m = Memory()) m->UpdateDeadwood();
}

AIDifficultyLevel MemoryDiscardLevel() {
    InterferenceAlgorithmController* m = Memory();
    // Falls back to the current difficulty setting, so a discard level is available without round
    // memory.
    return m ? m->GetInterferenceDiscardAIDifficulty() : AIDifficultySettings::Current();
}

bool AIOneCardAwayFromTarget() {
    const GameFlowController* flow = Flow();
    return flow && flow->IsAIOneCardAwayFromTarget();
}

int DeadwoodScoreWithDiscard(const CardData& card) {
    const GameFlowController* flow = Flow();
    return flow ? flow->CalculateDeadwoodScoreWithDiscard(card) : 0;
}

}  // namespace gin::registered_steering
