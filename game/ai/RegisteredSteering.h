#pragma once
// The registered steering layer's view of the running round, read for the computer seat. The
// steering layer's headers are read in RegisteredSteering.cpp only; the computer's decisions see
// plain values.
#include <optional>

#include "game/data/AIDifficultySettings.h"
#include "game/rules/CardData.h"
#include "game/rules/StockSteering.h"

namespace gin::registered_steering {

struct RoundView {
    int totalRoundsCount = 0;
    bool isInConfiguredRounds = false;
    InterferenceSourceType source = InterferenceSourceType::None;
    int currentTurn = 0;
    bool isInterferenceEnabled = false;
    int maxTurns = 0;
    int targetWinType = -1;
    bool targetWinnerIsPlayer = true;
    bool hasRoundMemory = false;
};

// None when no steering layer is registered with the match driver or it has no executor yet.
std::optional<RoundView> Read();

// The round memory of the registered layer (each a neutral answer without one).
bool MemoryTargetPlayerWin();
int MemoryAICanKnockTurnCount();
void MemoryUpdateDeadwood();
AIDifficultyLevel MemoryDiscardLevel();

bool AIOneCardAwayFromTarget();
int DeadwoodScoreWithDiscard(const CardData& card);

}  // namespace gin::registered_steering
