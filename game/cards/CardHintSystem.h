#pragma once
// Which card the hint recommends the human to discard.
#include <cstdint>
#include <span>

#include "game/rules/CardData.h"

namespace gin {

struct CardHintSystem {
    // The card's rank, capped at 10.
    static int GetCardDeadwoodValue(const PlainCard& card) {
        const int v = static_cast<int>(card.cardValue);
        return v < 10 ? v : 10;
    }

    // Position of the recommended discard, or -1 when every card is melded (or there is none).
    // `meldedMask` has bit p set when the card at position p lies in one of the hand's melds. With a
    // drawn card in hand (`Constants::MAX_CARDS_ON_HAND` cards) it is the best allowed discard of
    // `AnalyseKnock`, so the hint never points at the card just taken from the discard pile; with
    // any other count it is the loose card of the highest rank, the first in hand order among equals.
    // The choice is written to the platform log.
    static int GetRecommendedDiscardCard(std::span<const PlainCard> cards, uint64_t meldedMask,
                                         int takenFromDiscardPile = -1);
};

}  // namespace gin
