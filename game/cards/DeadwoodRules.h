#pragma once
// Deadwood and the right to end a round, over plain card values.
//
// The deadwood shown on the table is the points of the cards that the applied melds leave loose
// (`CalculateDeadwoodForStrategy`, or `HandModel::GetDeadwoodPoints`). Whether the hand may end the
// round, and how, is decided over the best discard the hand is allowed to make: the card just taken
// from the discard pile may not be thrown back in the same turn, and a gin or a low knock that needs
// a different split of the melds than the one shown still counts.
#include <span>

#include "game/rules/CardData.h"

namespace gin {

struct KnockAnalysis {
    // BigGin when all the cards can be melded; Gin when some allowed discard leaves every other card
    // melded; otherwise Knock (whether or not a knock is allowed).
    WinType winType = WinType::Knock;
    // The least deadwood left after the best allowed discard (0 for a big gin); with no allowed
    // discard, the least deadwood of all the cards.
    int knockScore = 0;
    // Position of the best allowed discard: among the allowed discards that leave the least deadwood,
    // the card of the highest rank, then the first in the hand's order. A knock or gin throws this
    // card and the hint points at it; a big gin throws nothing. -1 when no card may be discarded.
    int bestDiscard = -1;
    // The hand holds exactly `Constants::MAX_CARDS_ON_HAND` cards and `knockScore` is at most
    // `Constants::POINTS_REQUIRED_TO_KNOCK`.
    bool canWin = false;
};

// `takenFromDiscardPile`: position of the card taken from the discard pile this turn, or -1 when the
// turn's card came from the stock (or none was taken).
KnockAnalysis AnalyseKnock(std::span<const PlainCard> cards, int takenFromDiscardPile = -1);

}  // namespace gin
