#include "game/steering/GameInterferenceManager.h"

namespace gin {

HandCardsData GameInterferenceManager::GetPlayerInitialHand(bool isPlayer, int /*round*/) {
    HandCardsData data;
    data.handCards = isPlayer ? preparedPlayerHand : preparedOpponentHand;
    return data;
}

std::optional<CardData> GameInterferenceManager::GetRecommendedCard(const std::vector<CardData>& /*stockCards*/,
                                                                    bool /*isPlayer*/) {
    return std::nullopt;
}

std::optional<CardData> GameInterferenceManager::GetRecommendedCardForCloseCall(
    const std::vector<CardData>& /*stockCards*/, bool /*isPlayer*/) {
    return std::nullopt;
}

}  // namespace gin
