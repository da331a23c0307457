#pragma once
// The steering controller: the per-round decision layer above the match. It counts the rounds
// played and owns the round's interference manager.
//
// This holds what the table reads; the round mode decision, the statistics and their persistence
// build on it. It announces itself to the table (`IStockSteering`) when it is created.
#include <memory>

#include "framework/core/TSingleton.h"
#include "game/steering/GameInterferenceManager.h"
#include "game/rules/StockSteering.h"

namespace gin {

class GameFlowController final : public vantor::TSingleton<GameFlowController>, public IStockSteering {
public:
    GameFlowController() = default;
    void OnSingletonInit() override { IStockSteering::SetCurrent(this); }

    // Rounds played in total, the running one included (1 during the very first round of all).
    int totalRoundsCountValue = 0;
    // The round's interference manager; null while the layer steers nothing.
    std::unique_ptr<GameInterferenceManager> interferenceManagerPtr;

    int totalRoundsCount() const override { return totalRoundsCountValue; }
    IInterferenceSource* interferenceManager() override { return interferenceManagerPtr.get(); }
    // With an interference manager its answer; without one no prepared hand and no dealt cards.
    HandCardsData GetPlayerInitialHand(bool isPlayer, int round) override;
};

}  // namespace gin
