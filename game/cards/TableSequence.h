#pragma once
// One meld of a hand on the table: its kind, its overlay colour and its card objects in order
// (runs ascending). It wraps the plain `CardsSequence` of the rules: the hand makes one from each
// meld its model chose, and the round-over rows extend it when cards are laid off. The meld does
// not own its cards; each card points back to it through `Card::inSequence`.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/cards/CardsSequence.h"
#include "game/rules/Enums.h"

namespace gin {

class Card;

class TableSequence : public std::enable_shared_from_this<TableSequence> {
public:
    TypeOfSequence sequenceType = TypeOfSequence::Set;
    engine::Color sequenceColor;
    std::vector<engine::Ref<Card>> cardsInSequence;

    // Makes the meld over `cards` (copied in order): each card now belongs to it and, unless the
    // meld is the computer's, shows its colour.
    static std::shared_ptr<TableSequence> Create(const std::vector<Card*>& cards, engine::Color color,
                                                 TypeOfSequence type, bool isAIHand);

    // Dissolves the meld: each card loses its overlay and its meld. The meld's own list stays.
    void DestroySequence();
    // That very card object is one of the meld's cards.
    bool HasThisCardInSequence(const Card* card) const;
    // The layoff fit test of the rules (never extends the meld); `sequenceFittedCard` is the meld
    // card the card goes next to, or null.
    bool TryFitThisCardToSequence(const Card* card, Card*& sequenceFittedCard) const;
    int GetSequenceDeadwoodScore() const;
    TypeOfSequence GetSequenceType() const { return sequenceType; }
    // Suit and rank of the first card; clubs and Ace when it has none.
    CardColor GetSequenceColor() const;
    CardValue GetSequenceValue() const;
    // The live cards of the meld, in order.
    std::vector<Card*> GetCardsOfThisSequence() const;
    // The meld in the rules' form.
    CardsSequence ToPlain() const;
};

}  // namespace gin
