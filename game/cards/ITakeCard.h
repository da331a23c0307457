#pragma once
// Piles a player draws from, and the seat that draws.
//
// The stock (`Deck`) and the discard pile (`DiscardPile`) hand out cards through `ITakeCard`. The
// piles sit below the match driver in the link order, so a tap on a pile reaches the seat's draw
// through `ICardTaker`, which the match driver's `Player` implements.
namespace gin {

class Card;
class Hand;

class ITakeCard {
public:
    virtual ~ITakeCard() = default;
    // Takes a card for `hand` and sends it flying there; null when the pile has none to give.
    virtual Card* TakeCard(Hand* hand) = 0;
};

// A seat that draws from a pile (`Player::TakeCard`).
class ICardTaker {
public:
    virtual ~ICardTaker() = default;
    // Draws from `pile` into the seat's hand. Returns the card drawn, or null when the pile gave
    // none; in that case the seat is not left in the middle of a move.
    virtual Card* TakeCard(ITakeCard* pile) = 0;
};

}  // namespace gin
