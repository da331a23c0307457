#pragma once
// The match driver: the one object that knows the phase of play, whose turn it is and where the
// table's hands and piles are. The table's components ask it whether an input is valid now and
// register with it for the per-round reset.
//
// The card layer lies below this library and reaches the driver only through the interfaces it
// declares (`ITableDriver`, `IDeckDriver`); the driver announces itself to them when it is
// created. Everything here runs on the main thread.
//
// This is the part of the driver that the table uses; the phase queue, the turns of the computer
// seat, declaring, scoring, saving and restoring a match build on it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/core/TSingleton.h"
#include "game/cards/Deck.h"
#include "game/rules/Enums.h"
#include "game/cards/TableDriver.h"
#include "game/match/GinRummyGameData.h"
#include "game/match/UndoManager.h"

namespace gin {

class Card;
class DiscardPile;
class Hand;
class IResettable;
class Player;

class GinGameManager final : public vantor::TSingleton<GinGameManager>, public ITableDriver, public IDeckDriver {
public:
    // The round's seed grows by this much at every new round.
    static constexpr int kRoundSeedStep = 100000;

    GinGameManager();
    ~GinGameManager() override;
    void OnSingletonInit() override;

    // ---- table binding --------------------------------------------------------------------
    // Binds the table objects of a match (any may be null).
    void InitGameData(Hand* thisPlayerHand, Hand* otherPlayerHand, Deck* deck, DiscardPile* discardPile,
                      ICardTracker* cardTracker);

    // ---- phase and seats --------------------------------------------------------------------
    GamePhase gamePhase() const { return _gamePhase; }
    void set_gamePhase(GamePhase phase) { _gamePhase = phase; }

    // The seat whose turn it is (null between matches).
    Player* GetCurrentPlayer() const { return m_CurrentPlayer; }
    void set_currentPlayer(Player* player) { m_CurrentPlayer = player; }

    // The seats of the match, starter first. The driver owns them.
    const std::vector<std::unique_ptr<Player>>& playerList() const { return m_PlayerList; }
    Player* AddPlayer(std::unique_ptr<Player> player);
    void ClearPlayers();

    // The human's seat: the player of the human's hand (null without one).
    Player* GetThisPlayer() const;

    Hand* ThisPlayerHand() const { return m_ThisPlayerHandPtr; }
    Hand* OtherPlayerHand() const { return m_OtherPlayerHandPtr; }
    Deck* GetDeck() const { return m_DeckPtr; }
    DiscardPile* GetDiscardPile() const { return m_DiscardPilePtr; }

    // The match's identities and seed.
    GinRummyGameData gameData;

    // The undo history of the match.
    UndoManager& GetUndoManager() { return m_UndoManager; }

    // Set by the stock when a deal starts; the match is saved only while it is set.
    bool CanSaveGameData() const { return m_CanSaveGameData; }

    // The seed of the next round: the match seed raised by one step; stored back into gameData.
    int AdvanceRoundSeed();
    // Resets every registered object (the start of a round).
    void ResetResettables();
    const std::vector<IResettable*>& resettables() const { return m_Resettables; }
    void UnregisterResettable(IResettable* resettable);

    // The human's turn timer; while it is not over the human's turn is "live". The timer widget
    // arrives with the in-match UI; until then the human's time never runs out.
    bool IsThisGamePlayerTimeOver() const { return m_ThisPlayerTimeOver; }
    void set_ThisPlayerTimeOver(bool over) { m_ThisPlayerTimeOver = over; }

    // The last MarkPlayerAction on the human's turn, in real time (-1 before any).
    float lastPlayerActionTime() const { return m_LastPlayerActionTime; }

    // Shakes the pile or piles the human may use in the current phase: the discard pile in the
    // pass-or-take and discard phases, both piles in the take phase, the stock in the stock-only
    // phase; nothing in any other phase. The human's turn timer runs it as its ending stretch.
    void ShakeValidDeck();

    // The given seat is the current one.
    bool IsThisPlayerTurn(const Player* player) const { return player && player == m_CurrentPlayer; }
    // The phase is `phase` and it is the human's live turn.
    bool IsValidGamePhase(GamePhase phase) const;

    // ---- ITableDriver ---------------------------------------------------------------------
    void RegisterResettable(IResettable* resettable) override;
    bool IsThisGamePlayerAndTimeIsNotOver() const override;
    bool IsThisGamePlayer() const override;
    bool IsThisGamePlayer(const ITablePlayer* player) const override;
    bool IsValidTimeToDiscard() const override;
    bool IsValidTimeToTakeCard() const override;
    bool IsPassOrTakePhase() const override;
    bool IsTakeFromStockPilePhase() const override;
    bool IsValidCardToDiscard(const Card* card) const override;
    void MarkPlayerAction() override;
    bool CanShowGuide() const override;
    void TryDiscardCard(Card* card) override;
    void TryAddThisCardAsThisPlayerZoomedCard(Card* card) override;
    void CreateUndoSnapshot(UndoActionType actionType, Card* card, bool fromDeck) override;
    Hand* m_ThisPlayerHand() const override { return m_ThisPlayerHandPtr; }
    ITablePlayer* currentPlayer() const override;
    IStockPile* m_Deck() const override;
    ICardTracker* m_CardTracker() const override { return m_CardTrackerPtr; }

    // ---- IDeckDriver -----------------------------------------------------------------------
    void set_m_CanSaveGameData(bool canSave) override { m_CanSaveGameData = canSave; }
    int gameRandomSeed() const override { return gameData.gameRandomSeed; }

private:
    GamePhase _gamePhase = GamePhase::GameEnded;
    Player* m_CurrentPlayer = nullptr;
    Hand* m_ThisPlayerHandPtr = nullptr;
    Hand* m_OtherPlayerHandPtr = nullptr;
    ICardTracker* m_CardTrackerPtr = nullptr;
    std::vector<std::unique_ptr<Player>> m_PlayerList;
    Deck* m_DeckPtr = nullptr;
    DiscardPile* m_DiscardPilePtr = nullptr;
    std::vector<IResettable*> m_Resettables;
    UndoManager m_UndoManager;
    bool m_CanSaveGameData = false;
    bool m_ThisPlayerTimeOver = false;
    float m_LastPlayerActionTime = -1.0f;
};

}  // namespace gin
