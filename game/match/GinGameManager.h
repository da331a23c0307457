#pragma once
// The match driver: one singleton that runs a match of rounds between the human seat and the
// computer seat. It owns the round value (`Round`, game/rules) and advances it; the table's
// components (stock, discard pile, hands, cards) render what the value did and turn taps and
// drags into actions; the seats carry the moves and their timing.
//
// Flow: `StartNewGame` → `StartNewRoundByGMM` deals a value and the table deals its cards →
// `StartGame` (deal finished) opens the first turn → every move applies an action to the value,
// and 0.06 s after the move started the seat's move callback runs `StartNextPhase`, which shows
// the value's new phase and turn on the table (turn markers, timers, the computer's delayed action)
// → a declaration or a tie ends the round → settlement effects, the save and the result panels →
// the next round, until a seat reaches the target.
//
// What the driver mirrors for the table (`gamePhase`, `currentPlayer`, `turnPhases`, ...) follows
// the value at each phase advance, so input is judged by what the player sees. The steering
// layer, the computer's brains, the panels and the meta layer are reached through interfaces of
// this layer (MatchSteering.h, ComputerSeat.h, MatchPanels.h, MatchMeta.h) with neutral stand-ins.
// Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/base/TSingleton.h"
#include "game/cards/Deck.h"
#include "game/cards/TableDriver.h"
#include "game/data/GinGameSaveData.h"
#include "game/match/GinRummyGameData.h"
#include "game/match/MatchRecords.h"
#include "game/match/UndoManager.h"
#include "game/rules/GinRummyTimer.h"
#include "game/rules/Round.h"

namespace gin {

class Card;
class DiscardPile;
class Hand;
class IResettable;
class Player;

class GinGameManager final : public vantor::TSingleton<GinGameManager>, public ITableDriver, public IDeckDriver {
public:
    static constexpr int kRoundSeedStep = 100000;
    static constexpr float PLAYER_IDLE_TIME = 10.0f;

    GinGameManager();
    ~GinGameManager() override;
    void OnSingletonInit() override;

    // Static list run when a round ends and when a match is closed (hands lock, timers stop).
    static engine::MulticastDelegate<void()>& OnGameFinishedCB() { return ITableDriver::OnGameFinishedCB; }

    // ---- set-up and match start ---------------------------------------------------------------
    void Init();
    // Binds the table objects (any may be null); subscribes `StartGame` to the stock's deal end.
    void InitGameData(Hand* thisPlayerHand, Hand* otherPlayerHand, Deck* deck, DiscardPile* discardPile,
                      ICardTracker* cardTracker = nullptr, engine::GameObject* passBtn = nullptr);
    void StartNewGame(GameType gameType, const Bid& bid, const GinRummyGameData& gameData, bool isNewBot);
    void StartNewRoundByGMM();
    void ContinueGameFromSave();
    bool HasSavedGame() const;
    GinGameSaveData* LoadGameState() const;
    void ClearSavedGame();
    // The table panel's choice when it opens: a new match, the next round or the stored round.
    void OpenTableFromSave(int targetScore);

    // ---- queries --------------------------------------------------------------------------------
    GamePhase gamePhase() const { return _gamePhase; }
    void set_gamePhase(GamePhase phase);
    Player* GetCurrentPlayer() const { return m_CurrentPlayer; }
    void set_currentPlayer(Player* player) { m_CurrentPlayer = player; }
    // Seats a player set up by the caller (component tests; a match seats its own in StartNewGame).
    Player* AddPlayer(std::unique_ptr<Player> player);
    const std::vector<std::unique_ptr<Player>>& playerList() const { return m_PlayerList; }
    Player* GetThisPlayer() const;
    Player* GetOtherPlayer() const;
    Hand* ThisPlayerHand() const { return m_ThisPlayerHandPtr; }
    Hand* OtherPlayerHand() const { return m_OtherPlayerHandPtr; }
    Deck* GetDeck() const { return m_DeckPtr; }
    DiscardPile* GetDiscardPile() const { return m_DiscardPilePtr; }
    const Bid& bid() const { return m_Bid; }
    GameType gameType() const { return m_GameType; }
    WinType winType() const { return m_WinType; }
    GinRummyGameData gameData;
    UndoManager& GetUndoManager() { return m_UndoManager; }
    bool CanSaveGameData() const { return m_CanSaveGameData; }
    const RoundSettlementData& settlementData() const { return m_SettlementData; }
    int indexOfCurrentPlayer() const { return m_IndexOfCurrentPlayer; }
    int playersPassed() const { return m_PlayersPassed; }
    const std::deque<GamePhase>& turnPhases() const { return m_TurnPhases; }
    const std::vector<int>& deadwoodValues() const { return m_DeadwoodValues; }
    Player* roundWinner() const { return m_RoundWinner; }
    // The round value (null before the first deal of the match).
    const Round* GetRound() const { return m_HasRound ? &m_Round : nullptr; }

    bool IsThisPlayerTurn(const Player* player) const { return player && player == m_CurrentPlayer; }
    bool IsValidGamePhase(GamePhase phase) const;
    bool IsGameWithBot() const;
    bool IsGameEnded() const { return _gamePhase == GamePhase::GameEnded; }
    bool IsRoundEnded() const { return _gamePhase == GamePhase::RoundEnded; }
    bool IsDeckEmpty() const;
    Hand* GetHandByPlayer(const Player* player) const;
    Player* GetWinnerOfMatch() const { return m_RoundWinner; }
    Player* GetLoserOfMatch() const;
    int GetBidID() const;
    float GetLastGameAverageDeadwood() const;
    // The settlement's panels or the tie's delay are still to come.
    bool IsSettling() const { return m_SettleTimer.IsPending(); }
    // A card is still on its way: a seat's move, the deal, or a card in the flying layer.
    bool CardsInMotion() const;
    // The human's turn timer never runs out; the time-out query is kept for the table.
    bool IsThisGamePlayerTimeOver() const { return false; }

    // ---- actions from the table --------------------------------------------------------------
    void OnPass();
    void OnKnock(int knockScore);
    void OnGin();
    void OnBigGin();
    void ShakeValidDeck();
    void RefreshStacksState() { SwitchStacksState(); }
    void OnLeaveGame();
    void ConfirmLeaveGame();
    void CloseThisGame();
    void SwitchAllCardsFrontSkin(int id);
    void SwitchAllCardsBackSkin(int id);
    void ResetPlayerIdleTimer();
    void StopPlayerIdleTimer();
    void StartNextPhase();
    // The action of the current phase for `player` (the computer's turn and a timed-out seat).
    std::function<void()> GetCurrentTurnProperAction(Player* player);
    // Runs `action` after `delay` seconds unless the match ends meanwhile (a seat's time-out).
    void RunSeatActionAfter(float delay, std::function<void()> action);

    // ---- the seats' moves through the round value (Player) ----------------------------------
    // The card id the seat's draw yields, -1 when the value refuses the draw now, or
    // kTableDecidesDraw when no round is dealt (the pile then hands out its own card).
    static constexpr int kTableDecidesDraw = -2;
    int ApplySeatDraw(Player* seat, bool fromStock);
    // Whether the value took the seat's throw of `cardID`.
    bool ApplySeatDiscard(Player* seat, int cardID);

    // ---- saved match ------------------------------------------------------------------------------
    void SaveGameState();
    void RecordTakeCardFromPile();
    void RecordTakeCardFromDeck();
    void RecordDiscardCard(const Card* card);
    // Checks a stored record before a restore builds anything from it; empty when it is sound.
    static std::string ValidateSaveData(const GinGameSaveData& record);
    // The round value of a stored mid-round record (none when it cannot be rebuilt).
    static std::optional<Round> RoundFromSaveData(const GinGameSaveData& record, const IMeldRules* rules,
                                                  std::string* why = nullptr);
    void RestoreGameFromSave(GinGameSaveData& saveData);
    void RestoreGameDataOnly(const GinGameSaveData& saveData);

    // ---- undo ---------------------------------------------------------------------------------------
    bool CanUndo() const { return m_UndoManager.CanUndo(); }
    bool CanExecuteUndo(bool canShowMsg);
    bool ExecuteUndo();
    void ClearUndoHistory();
    // Table parts rebuilt from a stored step. Each changes the round value first and then lays
    // the table out again from it, so the table shows exactly what the value holds; only card
    // places change (the turn state is the caller's). All or nothing: false, and nothing moves,
    // when a stored card is missing from the table, when a card would be left off the table, or
    // when the part is not one of this table's.
    // The hand becomes the stored cards (faces as stored) plus `excludeCardID` when it holds it;
    // the stored cards come from anywhere on the table; then the hand is re-sorted and re-melded.
    bool RestoreHandFromSnapshot(Hand* hand, const HandSaveData& handData, int excludeCardID);
    // The pile becomes the stored cards, bottom first, face up.
    bool RestoreDiscardPileFromSnapshot(DiscardPile* pile, const DiscardPileSaveData& pileData);
    // The step's card to the top of the stock face down when it came from the stock, else to the
    // top of the pile face up.
    bool RestoreCardAfterUndoDraw(const UndoSnapshot& snapshot);

    // ---- meld highlight ------------------------------------------------------------------------------
    // On the human's draw phases with the setting on: the hand cards that would meld with the
    // discard pile's top card get the steady meld marker and are lifted, the top card too.
    void CheckAndHighlightMeldCards();
    void ClearMeldHighlight();
    void LiftCard(Card* card);
    void UnliftCard(Card* card);
    const std::vector<Card*>& highlightedHandCards() const { return m_HighlightedHandCards; }
    bool isDiscardPileTopHighlighted() const { return m_IsDiscardPileTopHighlighted; }

    void SetRoundWinner(Player* winner) {
        if (winner) m_RoundWinner = winner;
    }
    void SkipTutorial();
#ifdef GIN_DEVELOPER_OPERATIONS
    // The cheat panel's forwards to the steering layer.
    void SetPlayerWinCount(int n);
    void PrintGameFlowStatus() const;
#endif
    // The nominal prize of a match and its currency (nothing is paid from here).
    int GetWinPrize() const { return 100; }
    int GetGameCurrencyType() const { return 0; }

    // ---- guides and counters ----------------------------------------------------------------------
    void CheckGuidesOnTake();
    void CheckGuide2Finish();
    void CheckGuide4Finish();
    void CheckAllGuideFinish();
    bool IsGuide4GinShowed() const;
    bool IsGuide4KnockShowed() const;
    void SetGuide4GinShow();
    void SetGuide4KnockShow();
    void TryUpdateTaskProgress(int taskType, int count, int requirement);

    // ---- ITableDriver ---------------------------------------------------------------------------
    void RegisterResettable(IResettable* resettable) override;
    void UnregisterResettable(IResettable* resettable);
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
    // The drop zone's snapshot request: the seat's move already took the snapshot from the value.
    void CreateUndoSnapshot(UndoActionType, Card*, bool) override {}
    Hand* m_ThisPlayerHand() const override { return m_ThisPlayerHandPtr; }
    ITablePlayer* currentPlayer() const override;
    IStockPile* m_Deck() const override { return m_DeckPtr; }
    ICardTracker* m_CardTracker() const override { return m_CardTrackerPtr; }

    // ---- IDeckDriver --------------------------------------------------------------------------------
    void set_m_CanSaveGameData(bool canSave) override { m_CanSaveGameData = canSave; }
    int gameRandomSeed() const override { return gameData.gameRandomSeed; }

    // Tests and the harness: the match driver back to a fresh state (seats gone, no table).
    void ResetForTests();

private:
    void InitPlayers();
    void ResetResettables();
    void StartGame();
    void TakeOrPassGamePhase();
    // Shows the value's phase and seat: turn markers, timers, guidance, the computer's action.
    void ShowValueTurn(bool turnMayChange);
    void AssignNewPlayer(Player* seat);
    void SwitchTurn();
    void SwitchStacksState();
    void CheckIfNextPlayerIsBot();
    void DelayedBotAction();
    void StartPlayerIdleTimer();
    Player* SeatAt(int seat) const;
    void SyncMirrorFromValue();
    void ProcessValueEvents(const RoundEvents& events);
    void FinishRound(WinType type);
    void RefuseSeatAction(Player* seat, const std::string& what);
    void EndThisGame();
    void EarlySettle();
    void HandleTieGame();
    void SettleTasksAndStats(const RoundResult& r, bool humanWon);
    int DoExpAdd(bool playerWon);
    void ShowGameOverPanel();
    void RunPanelChain();
    void RenderValueOnTable();
    bool DealValueRound();
    void RestoreSecondStage();
    void KeepDamagedRecordAside(const GinGameSaveData& record, const std::string& why);
    void FreshRoundAfterFailedRestore(const std::string& why);
    void SendHandsToSteering();
    UndoEntry MakeUndoEntry(UndoActionType type, int cardID, bool fromDeck) const;
    // A card anywhere on the table (the deck's pool), or null.
    Card* FindTableCard(int id) const;
    // Whether every id is a card on the table, each once.
    bool AllOnTable(const std::vector<int>& ids, const char* what) const;

    GamePhase _gamePhase = GamePhase::GameEnded;
    Player* m_CurrentPlayer = nullptr;
    Hand* m_ThisPlayerHandPtr = nullptr;
    Hand* m_OtherPlayerHandPtr = nullptr;
    ICardTracker* m_CardTrackerPtr = nullptr;
    std::vector<std::unique_ptr<Player>> m_PlayerList;
    Deck* m_DeckPtr = nullptr;
    DiscardPile* m_DiscardPilePtr = nullptr;
    int m_IndexOfCurrentPlayer = 0;
    int m_StartingPlayerIndex = 0;
    std::deque<GamePhase> m_TurnPhases;
    int m_PlayersPassed = 0;
    Bid m_Bid;
    Player* m_RoundWinner = nullptr;
    std::vector<IResettable*> m_Resettables;
    WinType m_WinType = WinType::Unknown;
    GameType m_GameType = GameType::Round;
    bool isNotRedrawYet = false;
    std::vector<int> m_DeadwoodValues;
    UndoManager m_UndoManager;
    engine::Tween m_PlayerIdleTimer;
    bool doubleActivity = false;
    RoundSettlementData m_SettlementData;
    std::function<void()> m_BotAction;
    GinRummyTimer m_BotActionTimer;
    GinRummyTimer m_SeatActionTimer;
    GinRummyTimer m_SettleTimer;
    engine::Tween m_RestoreTween;
    bool m_CanSaveGameData = false;
    bool m_DealSubscribed = false;
    std::vector<Card*> m_HighlightedHandCards;
    bool m_IsDiscardPileTopHighlighted = false;
    engine::Tween m_HighlightDelay;
    engine::GameObject* m_PassBtn = nullptr;
    bool m_RoundSettled = false;
    // Rounds played and won by the human in this match (for the win-all-rounds task).
    int m_MatchRoundsPlayed = 0;
    int m_MatchRoundsWon = 0;
    bool m_MatchRoundsKnown = false;

    // What the result panels show, kept from the settlement until they close.
    struct PanelState {
        bool humanWon = false;
        int taskExp = 0, taskLevel = 0, exp = 0, level = 0;
        std::vector<int> claimableIds;
        bool anyClaimable = false;
    } m_Panels;

    Round m_Round;
    bool m_HasRound = false;
    // The value's round seed (the match seed after this round's raise).
    int m_RoundSeed = 0;
};

}  // namespace gin
