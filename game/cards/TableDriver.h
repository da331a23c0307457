#pragma once
// What the card table asks of the layers above it: the match driver and its seats, the stock's
// guidance and count, the in-match HUD (knock button, score labels, card tracker) and the themes.
//
// The card layer sits below the match driver, the HUD and the meta layer in the link order, so it
// never includes their headers. Each of those classes implements the matching interface here and
// announces itself: `GinGameManager` calls `ITableDriver::SetCurrent(this)` when it is created
// (and `SetCurrent(nullptr)` when it goes), `ThemeMgr` does the same with `ICardSkinSource`, the
// stock component implements `IStockPile`, and the HUD components implement `IKnockButton`,
// `IScoreLabel` and `ICardTracker`. "When the match driver exists" in the card code means
// `ITableDriver::Current()` is not null. Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"
#include "game/rules/Enums.h"
#include "game/data/GinGameSaveData.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace gin {

class Card;
class Hand;
class IResettable;

// The part of a seat (`Player`) that the cards, hands and piles use.
class ITablePlayer {
public:
    virtual ~ITablePlayer() = default;
    // The seat's hand; `Hand::set_playerOfThisHand` writes it.
    virtual Hand* myHand() const = 0;
    virtual void set_myHand(Hand* hand) = 0;
    // The seat is in the middle of a move (a card of its is flying).
    virtual bool inAction() const = 0;
    // False only for the card the seat took from the discard pile this turn.
    virtual bool IsValidCardToDiscard(const Card* card) const = 0;
    // Makes `card` the card in motion and hangs the seat's move-finished callbacks on it.
    virtual void RegisterNewCardMove(Card* card) = 0;
    // The move-finished step advances the turn only while this is clear.
    virtual void set_phaseSwitched(bool switched) = 0;
    // The computer's seat (an AI player of any kind).
    virtual bool IsAIPlayer() const = 0;
};

// What the cards ask of the stock component.
class IStockPile {
public:
    virtual ~IStockPile() = default;
    virtual void RefreshCardsCountText() = 0;
    virtual void ClearAllGuidanceEffects(bool isGuide) = 0;
    virtual void TriggerScenario1Guidance(bool withSound) = 0;
    virtual void TriggerScenario3Guidance(Card* card) = 0;
    virtual void TriggerScenario4Guidance(Card* card) = 0;
};

// The match's card tracker grid.
class ICardTracker {
public:
    virtual ~ICardTracker() = default;
    virtual void MarkCardAsUsed(const Card* card) = 0;
    virtual void UnmarkCardAsUsed(const Card* card) = 0;
};

// The match driver (`GinGameManager`).
class ITableDriver {
public:
    virtual ~ITableDriver() = default;

    // The running match driver, or null.
    static ITableDriver* Current() { return s_Current; }
    static void SetCurrent(ITableDriver* driver) { s_Current = driver; }

    // Runs when a round ends (before it is scored) and when the match table closes; both hands
    // subscribe their `LockHand` to it. A static list, so hands can subscribe before a driver exists.
    static inline engine::MulticastDelegate<void()> OnGameFinishedCB;

    // Adds an object to the list reset at each new round; a second registration changes nothing.
    virtual void RegisterResettable(IResettable* resettable) = 0;

    // The current player is the human's and the turn's time has not run out.
    virtual bool IsThisGamePlayerAndTimeIsNotOver() const = 0;
    // The current player is the human's.
    virtual bool IsThisGamePlayer() const = 0;
    // `player` is the human's seat.
    virtual bool IsThisGamePlayer(const ITablePlayer* player) const = 0;
    // The phase is Discard / TakeCard / PassTakeDiscard / TakeStockPile and it is the human's live turn.
    virtual bool IsValidTimeToDiscard() const = 0;
    virtual bool IsValidTimeToTakeCard() const = 0;
    virtual bool IsPassOrTakePhase() const = 0;
    virtual bool IsTakeFromStockPilePhase() const = 0;
    // False without a current player; else the current player's IsValidCardToDiscard.
    virtual bool IsValidCardToDiscard(const Card* card) const = 0;
    virtual void MarkPlayerAction() = 0;
    // The very first round of all (the tutorial round).
    virtual bool CanShowGuide() const = 0;
    // The human's discard of `card` (acts only in the human's live discard phase).
    virtual void TryDiscardCard(Card* card) = 0;
    virtual void TryAddThisCardAsThisPlayerZoomedCard(Card* card) = 0;
    virtual void CreateUndoSnapshot(UndoActionType actionType, Card* card, bool fromDeck) = 0;

    // The driver's fields the table reads: the human's hand, the current player, the stock and the
    // card tracker (each may be null).
    virtual Hand* m_ThisPlayerHand() const = 0;
    virtual ITablePlayer* currentPlayer() const = 0;
    virtual IStockPile* m_Deck() const = 0;
    virtual ICardTracker* m_CardTracker() const = 0;

private:
    static inline ITableDriver* s_Current = nullptr;
};

// The knock / gin / big gin button of the human (`WinGameButton`).
class IKnockButton {
public:
    virtual ~IKnockButton() = default;
    virtual void Init() = 0;
    virtual void ShowKnockBtn(bool btnState, int deadwoodPoints, WinType winType, bool isNewKnockOpportunity) = 0;
    virtual void SetWinType(WinType winType, int knockScore) = 0;
    virtual void ResetKnockOpportunityCount() = 0;
};

// A label that shows a score (`ScoreAnimation` over a deadwood card, `ScoreBall` of a deadwood row).
class IScoreLabel {
public:
    virtual ~IScoreLabel() = default;
    virtual void SetScore(int score) = 0;
};

// The table's HUD panel (`GamingPanel`) as the stock's deal uses it at the end of a deal.
class IGamingPanel {
public:
    virtual ~IGamingPanel() = default;
    // The open gaming panel, or null.
    static IGamingPanel* Current() { return s_Current; }
    static void SetCurrent(IGamingPanel* panel) { s_Current = panel; }

    // The activity node's canvas group (its alpha goes to 1) and the task button (shown).
    virtual engine::CanvasGroup* m_CgAnimNodeActivity() const = 0;
    virtual engine::GameObject* m_BtnTask() const = 0;
    virtual void CheckDoubleExpRankOverADShow() = 0;
    virtual void CheckDoubleExpRankOverPopHint() = 0;

private:
    static inline IGamingPanel* s_Current = nullptr;
};

// The current card skins (`ThemeMgr`). Without a source the cards use skin 0 for both sides.
class ICardSkinSource {
public:
    virtual ~ICardSkinSource() = default;
    static ICardSkinSource* Current() { return s_Current; }
    static void SetCurrent(ICardSkinSource* source) { s_Current = source; }

    virtual int CurCardFrontSkinId() const = 0;
    virtual int CurCardBackSkinId() const = 0;
    // The resource path of the back of skin `skinId`.
    virtual std::string CardBackPath(int skinId) const = 0;

private:
    static inline ICardSkinSource* s_Current = nullptr;
};

}  // namespace gin
