#pragma once
// One seat at the table: the human's is a plain `Player`; the computer's is a `BotPlayer` (and
// the computer's brains refine that class). A seat carries the turn actions (draw from a pile,
// discard a card, pass or take the up-card), the timing of a move (the phase advances and the
// match is saved 0.06 s after a move starts; the landing unlocks the table), the updates the
// steering layer receives after a move, and the seat's match score.
//
// Every action goes through the match driver's round value first: the value decides which card a
// draw yields and whether a discard is allowed; the seat then flies the card on the table. The
// table's components see a seat through `ITablePlayer` and `ICardTaker`.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/cards/ITakeCard.h"
#include "game/cards/TableDriver.h"
#include "game/match/SeatWidget.h"
#include "game/rules/Round.h"

namespace gin {

class Card;
class Deck;
class DiscardPile;
class Hand;

class Player : public ITablePlayer, public ICardTaker {
public:
    // A move advances the phase this long after it starts (before the card lands).
    static constexpr float kPhaseAdvanceDelay = 0.06f;
    static constexpr float kThrowFlightTime = 0.33f;

    Player(Deck* deck, DiscardPile* discardPile);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Run once per move so that the match driver advances the phase (bound by the driver).
    std::function<void()> OnFinishMoveCB;

    const std::string& name() const { return m_Name; }
    // The seat widget is handed the name too (it shows none today).
    void set_name(std::string name);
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
    bool PhaseSwitched() const { return m_PhaseSwitched; }
    Card* zoomedCard = nullptr;
    bool lastCardIsTakenFromDeck = false;

    // The seat's index in the round value (0 the human, 1 the computer).
    int seatIndex() const { return IsAIPlayer() ? kComputerSeat : kHumanSeat; }
    // The match driver's round value, for the seat's choices (both hands, the pile, the stock
    // order, the round memory). Empty before the first deal.
    const Round* round() const;

    // ---- the turn operations, in the order the table names them -----------------------------
    // Binds the seat's widget: the human's is on the scene object "PlayerUI". Its turn timer's
    // time-out runs this seat's `PerformAction`, its ending stretch shakes the valid piles; the
    // score starts at 0. Without that object the seat plays without a widget. Called by whoever
    // creates the seat, once it is fully built (a constructor cannot reach the overrides).
    virtual void InitPlayerUI();
    // The turn timer ran out: the phase's action after 0.33 s.
    virtual void PerformAction();
    // The offer of the up-card: take it or pass. The base seat decides by the greedy rule.
    virtual void PassOrTake();
    // Throws a card of the seat's choice (the base: the best allowed discard).
    virtual void Discard();
    // The pile the seat draws from in its take phase (the base: the greedy rule).
    virtual ITakeCard* GetPile();
    // The moved card landed: the phase advance (once per move), the table unlocked, not moving.
    virtual void FinishMove();
    // Per-round reset of the seat's own choices (the driver has already cleared the move state).
    virtual void ResetState();
    // The round start: no card on action, not moving, nothing zoomed.
    void ResetMoveState();

    // ---- actions ---------------------------------------------------------------------------------
    // Draws from `pile` (the stock or the discard pile); refused while moving or when the round
    // value does not allow it now. Returns the card drawn.
    Card* TakeCard(ITakeCard* pile) override;
    // The phase's draw from the pile `GetPile` names.
    Card* TakeCard() { return TakeCard(GetPile()); }
    Card* TakeStockPile();
    Card* TakeDiscardPile();
    // The human's discard request: refused with a warning while moving, ignored for a card that
    // may not be thrown; otherwise the card flies to the discard pile.
    void Discard(Card* card);
    // Throws the card with this id from the seat's hand.
    void Discard(int cardID);
    // A tap on the discard pile after a first tap zoomed a card.
    void DiscardZoomedCard();
    // At knock and gin: throws `card` (the best allowed discard) face down; the round value has
    // already recorded the throw.
    void DiscardDeclaredCard(Card* card);

    // A card taken from the discard pile may not be thrown back in the same turn.
    bool IsValidCardToDiscard(const Card* card) const override;
    // Restore and undo: the seat's card on action and its draw source, not moving.
    void RestoreCardOnAction(Card* card, bool fromDeck);
    void UnlockHand();

    // ---- score -------------------------------------------------------------------------------
    // The match score lives in the seat widget when there is one, else in the seat.
    int GetScore() const;
    void AddScore(int score, bool showNow);
    void ResetScore();
    bool CheckIfPlayerHasEnoughScoreToWinGame() const;
    // The round-result panel at match end: the match-end panel (for the human's seat, or in a match
    // against a computer seat).
    void WinGame();
    void LoseGame() {}

    // ---- the seat widget ---------------------------------------------------------------------
    // Null while the seat has none (or it was destroyed).
    ISeatWidget* playerUI() const;
    void StartTimer();
    void StopTimer();
    // True only on a seat whose widget's turn timer ran out (the computer's).
    bool TimeIsOver() const;
    void SetCurrentTurn(bool isCurrentTurn);
    void SetPlayerAvatar(int avatarID);

    // ---- ITablePlayer --------------------------------------------------------------------------
    Hand* myHand() const override { return m_MyHand; }
    void set_myHand(Hand* hand) override { m_MyHand = hand; }
    bool inAction() const override { return m_InAction; }
    // The drag-and-drop discard: the drop zone lets the pile take the card; everything else of a
    // discard runs as for a tap (the same completion routine).
    void RegisterNewCardMove(Card* card) override;
    void set_phaseSwitched(bool switched) override { m_PhaseSwitched = switched; }
    bool IsAIPlayer() const override { return false; }

protected:
    // Finds the widget on the scene object `objectName` and resets it for this seat.
    void BindSeatWidget(const char* objectName, bool registerEndingAction);
    void RestoreCardColor();
    // The round value's choice for this seat by the greedy rule (the base seat's decisions).
    RoundAction GreedyChoice() const;
    // Throws the card on action onto the discard pile (the computer's chosen throw).
    void DiscardSelectedCard();

private:
    // Discard completion shared by a tap, a drag and a seat's own choice; `viaDrop` when the drop
    // zone already moves the card, `declared` for the knock or gin throw.
    void CompleteDiscard(Card* card, bool viaDrop, bool declared);
    void AdvanceAfterDelay();
    void OnCardDiscarded();
    void SendHandToSteering(const Card* leaveOut) const;

    std::string m_Name;
    Hand* m_MyHand = nullptr;
    Deck* m_Deck = nullptr;
    DiscardPile* m_DiscardPile = nullptr;
    Card* m_CardOnAction = nullptr;
    bool m_InAction = false;
    bool m_PhaseSwitched = true;
    int m_Score = 0;
    engine::Tween m_AdvanceTween;
    engine::Ref<engine::Object> m_WidgetObject;
    ISeatWidget* m_Widget = nullptr;
    // The widget's timer actions outlive no seat: they check this token first.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

// The computer's seat while no computer brain is registered (ComputerSeat.h): it plays by the
// greedy rule of the base seat (declare when allowed, take a card only when it lowers the
// deadwood, throw the best allowed discard), so whole matches play.
class GreedyComputerSeat : public Player {
public:
    using Player::Player;
    void InitPlayerUI() override { BindSeatWidget("EnemyUI", false); }
    bool IsAIPlayer() const override { return true; }
};

}  // namespace gin
