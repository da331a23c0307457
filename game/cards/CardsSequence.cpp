/*
 * Answers questions about one meld: whether it holds a card, whether one more card would fit, and
 * what its cards are worth.
 */
#include "game/cards/CardsSequence.h"

namespace gin {

bool CardsSequence::HasThisCardInSequence(const PlainCard& cardToCheck) const {
    for (const PlainCard& c : cardsInSequence)
        if (c == cardToCheck) return true;
    return false;
}

bool CardsSequence::TryFitThisCardToSequence(const PlainCard& card, const PlainCard*& sequenceFittedCard) const {
    sequenceFittedCard = nullptr;
    if (cardsInSequence.empty()) return false;
    const PlainCard& first = cardsInSequence.front();
    const int rank = static_cast<int>(card.cardValue);
    // A run takes a card of its own suit one rank outside either end. With the run 5-6-7, a 4
    // returns the address of the 5, since 5 == 4 + 1.
    if (sequenceType == TypeOfSequence::Run) {
        if (card.cardColor != first.cardColor) return false;
        const PlainCard& last = cardsInSequence.back();
        if (static_cast<int>(first.cardValue) == rank + 1) {
            sequenceFittedCard = &first;
            return true;
        }
        if (rank == static_cast<int>(last.cardValue) + 1) {
            sequenceFittedCard = &last;
            return true;
        }
        return false;
    }
    // Any type other than Run is judged as a set, where the rank alone decides.
    if (first.cardValue == card.cardValue) {
        sequenceFittedCard = &first;
        return true;
    }
    return false;
}

int CardsSequence::GetSequenceDeadwoodScore() const {
    int sum = 0;
    for (const PlainCard& c : cardsInSequence) sum += c.GetCardPointsValue();
    return sum;
}

}  // namespace gin
