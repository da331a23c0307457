#pragma once
// The table's card flights and pile helpers: flying a card to a destination (the deal, the piles
// handing out cards, the undo putting cards back), the shared card-holder layer in which moving
// cards travel (the scene object tagged "CardMove"), taking the top card of a pile into a hand,
// and stopping every drag. They complete the plain list helpers of `CardsExtensions`.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/cards/CardDestination.h"

namespace gin {

class Card;
class Hand;
class TableSequence;

struct CardsHolder {
    static constexpr const char* kCardTakeSound = "card-take";
    static constexpr float kDealFlightTime = 0.24f;
    static constexpr float kTakeFlightTime = 0.33f;

    // The card-holder layer, looked up once by its tag and kept (null when the scene has none).
    static engine::Transform* cardHolder();
    static void AssignCardHolder();
    // Tests and scene changes: forget the kept layer.
    static void ResetCardHolder();

    // Flies the card to `destination` through the layer: "card-take" plays unless `isFaPai` (a
    // deal), the card takes the layer's (or `parent`'s) local scale and moves over 0.24 s, unzooming.
    static void DealCard(Card* card, const CardDestination& destination, bool isFaPai);
    static void DealCard(Card* card, const CardDestination& destination, engine::Transform* parent, bool isFaPai);
    // For the human's hand: always plays "card-take", takes the destination's scale and lands at
    // `siblingIndex` (or at the slot the hand keeps for the card) after 0.33 s.
    static void DealCardWithSiblingIndex(Card* card, const CardDestination& destination, int siblingIndex);
    // Into the layer keeping the world position, scaling to it.
    static void SetCardHolderAsParent(Card* card);
    // Ends every drag under the layer as if released ("ForceStopDrag").
    static void StopCardsDragging();

    // The first child that carries a card: what a stock draw yields.
    static Card* GetFirstAvailableCardFromDeck(const engine::Transform* pile);
    // The last child that carries a card: the top of the discard pile.
    static Card* GetFirstAvailableCardFromDiscardPile(const engine::Transform* pile);
    // Takes the pile's card into `hand`: the stock's first card when `fromDeck`, else the top of
    // the discard pile. It flies to its sorted place in the human's hand or to the end of the
    // opponent's; none (with the error "There is no Card to take") from an empty pile.
    static Card* TakeCard(engine::Transform* pile, Hand* hand, bool fromDeck);
    // In the very first round of all, a draw of the human's counts one step of the round's diary
    // and is reported ("diy_event", type "0" from the stock, "1" from the discard pile).
    static void ReportFirstRoundDrawDiyEvent(Hand* hand, Card* card, bool fromDeck);

    // The table's melds: dissolves each (its cards lose meld and overlay) in order and empties
    // the list; and the sum of the points of the melds' cards.
    static void KillSequences(std::vector<std::shared_ptr<TableSequence>>& sequences);
    static int GetSequencesScore(const std::vector<std::shared_ptr<TableSequence>>& sequences);
};

}  // namespace gin
