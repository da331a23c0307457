#pragma once
// The three strategies of the meld search for a hand of one deck, computed in its mask form
// (CardMask.h). They give exactly the arrangements of the search over positions (MeldSearch.cpp):
// the same melds, in the same order, with the same card order inside each meld.
#include <span>

#include "game/cards/Arrangement.h"
#include "game/cards/CardData.h"
#include "game/cards/CardMask.h"

namespace gin {

// What the three strategies leave for the choice among equal candidates.
struct StrategyResults {
    Arrangement colorFirst, valueFirst, intelligent;
    int colorFirstDeadwood = 0, valueFirstDeadwood = 0, intelligentDeadwood = 0;
    bool intelligentWidened = false;
    // False when the exhaustive arrangement was not built because it cannot win the choice (its
    // deadwood is still the one it would have).
    bool intelligentBuilt = true;
};

namespace masked {

Arrangement ColorFirst(std::span<const PlainCard> cards, const MaskedHand& hand);
Arrangement ValueFirst(std::span<const PlainCard> cards, const MaskedHand& hand);
// The exhaustive search (the same for both hands: its self-checks never fail on a hand of one deck).
Arrangement Intelligent(std::span<const PlainCard> cards, const MaskedHand& hand, bool offerAllSetChoices);
// The three strategies, widened where the exhaustive one misses the least deadwood.
// `exhaustiveMayWinTies`: the choice looks at more than the strategies' priority (the human's hand
// with remembered melds), so an exhaustive arrangement that only ties is still needed.
void RunStrategies(std::span<const PlainCard> cards, const MaskedHand& hand, bool exhaustiveMayWinTies,
                   StrategyResults& out);

}  // namespace masked
}  // namespace gin
