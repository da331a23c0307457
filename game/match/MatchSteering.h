#pragma once
// What the match driver tells and asks the steering layer at the fixed moments of a match, as
// plain values. The steering layer lies above the match driver in the link order; its controller
// implements this interface and registers itself with `IMatchSteering::SetCurrent`. With nothing
// registered the driver uses `NeutralMatchSteering`: every call does nothing and every question
// gets the neutral answer (0, false, the match's own counts).
//
// The stock's own questions (the prepared hands, the up-card, the steered draw) are
// `IStockSteering` and `IInterferenceSource` in game/rules/StockSteering.h.
#include <vector>

#include "game/data/GinGameSaveData.h"
#include "game/rules/CardData.h"

namespace gin {

class IMatchSteering {
public:
    virtual ~IMatchSteering() = default;

    // The registered steering layer, or the neutral one (never null).
    static IMatchSteering& Current();
    static void SetCurrent(IMatchSteering* steering) { s_Current = steering; }
    static bool IsRegistered() { return s_Current != nullptr; }

    // Match start, and the first call of a process binds the saved counters.
    virtual void Initialize() {}
    // Round start: the turn count back to 0, then the round's mode and opening hands.
    virtual void ResetTurn() {}
    virtual void StartNewRoundByGFC() {}
    // Once per pair of turns, when the round's starter is to move again.
    virtual void IncrementTurn() {}
    // Both hands after every move, as suit and value in hand order.
    virtual void UpdatePlayerHand(const std::vector<CardData>& /*cards*/) {}
    virtual void UpdateAIHand(const std::vector<CardData>& /*cards*/) {}
    // Both hands at once (the deal, a restore, an undo): the steering layer records both before it
    // plans, so a plan exists before the round's first draw.
    virtual void UpdateHands(const std::vector<CardData>& player, const std::vector<CardData>& ai) {
        UpdatePlayerHand(player);
        UpdateAIHand(ai);
    }
    // After a settlement: the two match totals.
    virtual void UpdateCurrentGameScoreDiff(int /*playerScore*/, int /*aiScore*/) {}
    // Round end: 0 tie, 1 the human won, 2 the computer won.
    virtual void OnRoundEnd(int /*result*/) {}
    virtual void OnGameComplete(bool /*playerWon*/) {}
    virtual void SkipTutorial() {}

    // Rounds played in total, the running one included (1 in the very first round of all).
    virtual int totalRoundsCount() const { return 0; }
    // Rounds of the running match (advanced by OnRoundEnd), and the human's current run of round
    // wins; 0 when no steering layer keeps them.
    virtual int roundsInCurrentGame() const { return 0; }
    virtual int consecutiveRoundWins() const { return 0; }
    // The round's turn count (pairs of turns) and its restore.
    virtual int GetCurrentTurn() const { return 0; }
    virtual void SetCurrentTurn(int /*turn*/) {}
    // The saved match carries the steering counters: written at every save, read back by a restore.
    virtual void WriteSaveData(GinGameSaveData& /*record*/) const {}
    virtual void RestoreFromSave(const GinGameSaveData& /*record*/) {}

private:
    static inline IMatchSteering* s_Current = nullptr;
};

class NeutralMatchSteering final : public IMatchSteering {};

inline IMatchSteering& IMatchSteering::Current() {
    static NeutralMatchSteering neutral;
    return s_Current ? *s_Current : neutral;
}

}  // namespace gin
