#pragma once
// One meld of a hand in plain form: its kind, its cards in order (runs ascending) and the overlay
// colour its cards show in the human's hand. The table's meld component wraps it and maps the cards
// back to their objects through `PlainCard::uid`.
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "game/rules/CardData.h"

namespace gin {

class CardsSequence {
public:
    CardsSequence() = default;
    // Copies the cards in the given order; later changes to the caller's list do not reach the meld.
    CardsSequence(std::span<const PlainCard> cards, engine::Color color, TypeOfSequence type)
        : sequenceType(type), cardsInSequence(cards.begin(), cards.end()), sequenceColor(color) {}

    TypeOfSequence sequenceType = TypeOfSequence::Set;
    std::vector<PlainCard> cardsInSequence;
    engine::Color sequenceColor;

    // True when that very card object (same uid) is one of the meld's cards.
    bool HasThisCardInSequence(const PlainCard& cardToCheck) const;

    // The layoff test: whether `card` can be laid off on this meld as it stands. It never extends the
    // meld, so laying off several cards one after another does not chain (with the run 5-6-7 the 8
    // fits and the 9 does not). On success `sequenceFittedCard` points at the meld card next to which
    // the card goes (the first card below a run or for a set, the last card above a run); on failure
    // it is null. An empty meld fits nothing.
    bool TryFitThisCardToSequence(const PlainCard& card, const PlainCard*& sequenceFittedCard) const;

    // Sum of the points of the meld's cards.
    int GetSequenceDeadwoodScore() const;

    TypeOfSequence GetSequenceType() const { return sequenceType; }
    // Suit and rank of the first card; clubs and Ace for an empty meld.
    CardColor GetSequenceColor() const { return cardsInSequence.empty() ? CardColor::clubs : cardsInSequence.front().cardColor; }
    CardValue GetSequenceValue() const { return cardsInSequence.empty() ? CardValue::Ace : cardsInSequence.front().cardValue; }
    const std::vector<PlainCard>& GetCardsOfThisSequence() const { return cardsInSequence; }
};

}  // namespace gin
