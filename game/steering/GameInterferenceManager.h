#pragma once
// The interference manager of the steering layer: the per-round state that says whether and why
// a round is steered, the prepared opening hands and the steered stock draws.
//
// This holds what the table reads; the round mode decision, the hand generators and the draw
// pickers fill it in.
#include <optional>
#include <vector>

#include "game/rules/StockSteering.h"

namespace gin {

class GameInterferenceManager : public IInterferenceSource {
public:
    bool isInterferenceEnabledFlag = false;
    InterferenceType currentGameTypeValue = InterferenceType::None;
    InterferenceSourceType currentInterferenceSourceValue = InterferenceSourceType::None;

    // The round's prepared opening hands (absent until a round has been prepared).
    std::optional<std::vector<CardData>> preparedPlayerHand;
    std::optional<std::vector<CardData>> preparedOpponentHand;
    // The configured round's up-card.
    std::optional<CardData> firstDiscardCard;

    // Prepared hands first; otherwise no prepared hand.
    HandCardsData GetPlayerInitialHand(bool isPlayer, int round) override;
    std::optional<CardData> GetFirstDiscardCard() override { return firstDiscardCard; }
    // No draw is steered until the draw pickers join.
    std::optional<CardData> GetRecommendedCard(const std::vector<CardData>& stockCards, bool isPlayer) override;
    std::optional<CardData> GetRecommendedCardForCloseCall(const std::vector<CardData>& stockCards,
                                                           bool isPlayer) override;

    bool isInterferenceEnabled() const override { return isInterferenceEnabledFlag; }
    InterferenceType currentGameType() const override { return currentGameTypeValue; }
    InterferenceSourceType currentInterferenceSource() const override { return currentInterferenceSourceValue; }
};

}  // namespace gin
