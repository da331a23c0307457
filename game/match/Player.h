#pragma once
// One seat at the table (the human's, or the computer's through its subclasses): its hand, the
// two piles, the card of the move under way and the callback that advances the turn when a move
// finishes.
//
// The table's components see a seat through `ITablePlayer` (hand, move state, the discard
// check, the drag-and-drop discard) and `ICardTaker` (the draw a tap on a pile starts).
#include <functional>
#include <string>

#include "game/cards/ITakeCard.h"
#include "game/cards/TableDriver.h"

namespace gin {

class Card;
class Deck;
class DiscardPile;
class Hand;

class Player : public ITablePlayer, public ICardTaker {
public:
    Player(Deck* deck, DiscardPile* discardPile);
    ~Player() override = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Run once per move when the move has finished; the match driver binds its next-phase step.
    std::function<void()> OnFinishMoveCB;

    const std::string& name() const { return m_Name; }
    void set_name(std::string name) { m_Name = std::move(name); }
    int avatarID = 0;

    Deck* deck() const { return m_Deck; }
    DiscardPile* discardPile() const { return m_DiscardPile; }

    // The card of the current move (drawn card after a take, thrown card during a discard);
    // setting it marks the seat as moving.
    Card* cardOnAction() const { return m_CardOnAction; }
    void set_cardOnAction(Card* card) {
        m_CardOnAction = card;
        m_InAction = true;
    }
    bool LastCardTakenFromDeck() const { return lastCardIsTakenFromDeck; }
    bool IsInAction() const { return m_InAction; }
    void set_inAction(bool moving) { m_InAction = moving; }
    bool PhaseSwitched() const { return m_PhaseSwitched; }
    // The hand card the human has zoomed (first tap of tap-to-discard).
    Card* zoomedCard = nullptr;
    // The last card drawn came from the stock.
    bool lastCardIsTakenFromDeck = false;

    // The first card of the hand's unmelded cards (the highest-ranked one), or null when every
    // card is melded or there is no hand.
    Card* GetBiggestCardFromHand() const;

    // The human's discard request: refused with a warning while the seat is moving, ignored for a
    // card that may not be thrown; otherwise the card flies to the discard pile.
    void Discard(Card* card);

    // Unlocks the seat's hand for input.
    void UnlockHand();

    // ---- turn operations the subclasses refine ----------------------------------------------
    virtual void InitPlayerUI() {}
    // The end of a move: the move-finished callback (once per move), the hand and both piles
    // unlocked, the stock's count refreshed, the seat no longer moving.
    virtual void FinishMove();
    // The seat's per-round reset.
    virtual void ResetState() {}
    // What the seat does once a card it threw has landed on the discard pile.
    virtual void OnCardDiscarded() {}

    // ---- ITablePlayer -------------------------------------------------------------------------
    Hand* myHand() const override { return m_MyHand; }
    void set_myHand(Hand* hand) override { m_MyHand = hand; }
    bool inAction() const override { return m_InAction; }
    // False only when `card` is the card taken this turn and it came from the discard pile.
    bool IsValidCardToDiscard(const Card* card) const override;
    void RegisterNewCardMove(Card* card) override;
    void set_phaseSwitched(bool switched) override { m_PhaseSwitched = switched; }
    bool IsAIPlayer() const override { return false; }

    // ---- ICardTaker ---------------------------------------------------------------------------
    // Ignored with a warning while the seat is moving. Otherwise draws from `pile` into the hand;
    // a card that came marks the seat as moving until it lands (undo snapshot taken, move-finished
    // callbacks hung on the card). A pile that gives no card leaves the seat free and both piles
    // unlocked, so the turn can go on.
    Card* TakeCard(ITakeCard* pile) override;

protected:
    void RestoreCardColor();
    // Throws the card on action onto the discard pile.
    void DiscardSelectedCard();

private:

    std::string m_Name;
    Hand* m_MyHand = nullptr;
    Deck* m_Deck = nullptr;
    DiscardPile* m_DiscardPile = nullptr;
    Card* m_CardOnAction = nullptr;
    bool m_InAction = false;
    bool m_PhaseSwitched = false;
};

}  // namespace gin
