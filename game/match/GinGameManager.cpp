#include "game/match/GinGameManager.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "framework/core/EventID.h"
#include "framework/core/EventSystem.h"
#include "game/cards/Card.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/cards/IResettable.h"
#include "game/match/Player.h"
#include "game/rules/StockSteering.h"

namespace gin {

GinGameManager::GinGameManager() = default;

GinGameManager::~GinGameManager() {
    if (ITableDriver::Current() == this) ITableDriver::SetCurrent(nullptr);
}

void GinGameManager::OnSingletonInit() { ITableDriver::SetCurrent(this); }

void GinGameManager::InitGameData(Hand* thisPlayerHand, Hand* otherPlayerHand, Deck* deck, DiscardPile* discardPile,
                                  ICardTracker* cardTracker) {
    m_ThisPlayerHandPtr = thisPlayerHand;
    m_OtherPlayerHandPtr = otherPlayerHand;
    m_DeckPtr = deck;
    m_DiscardPilePtr = discardPile;
    m_CardTrackerPtr = cardTracker;
}

Player* GinGameManager::AddPlayer(std::unique_ptr<Player> player) {
    if (!player) return nullptr;
    m_PlayerList.push_back(std::move(player));
    return m_PlayerList.back().get();
}

void GinGameManager::ClearPlayers() {
    m_CurrentPlayer = nullptr;
    m_PlayerList.clear();
}

Player* GinGameManager::GetThisPlayer() const {
    if (!m_ThisPlayerHandPtr) return nullptr;
    for (const auto& p : m_PlayerList)
        if (p && p->myHand() == m_ThisPlayerHandPtr) return p.get();
    return nullptr;
}

int GinGameManager::AdvanceRoundSeed() {
    gameData.gameRandomSeed += kRoundSeedStep;
    return gameData.gameRandomSeed;
}

void GinGameManager::RegisterResettable(IResettable* resettable) {
    if (!resettable) return;
    if (std::find(m_Resettables.begin(), m_Resettables.end(), resettable) != m_Resettables.end()) return;
    m_Resettables.push_back(resettable);
}

void GinGameManager::UnregisterResettable(IResettable* resettable) {
    m_Resettables.erase(std::remove(m_Resettables.begin(), m_Resettables.end(), resettable), m_Resettables.end());
}

void GinGameManager::ResetResettables() {
    // A reset may register further objects; walk a copy.
    const std::vector<IResettable*> list = m_Resettables;
    for (IResettable* r : list)
        if (r) r->ResetState();
}

bool GinGameManager::IsThisGamePlayer(const ITablePlayer* player) const {
    return player != nullptr && m_ThisPlayerHandPtr != nullptr && player->myHand() == m_ThisPlayerHandPtr;
}

bool GinGameManager::IsThisGamePlayer() const { return IsThisGamePlayer(m_CurrentPlayer); }

bool GinGameManager::IsThisGamePlayerAndTimeIsNotOver() const {
    return m_CurrentPlayer != nullptr && IsThisGamePlayer() && !m_ThisPlayerTimeOver;
}

bool GinGameManager::IsValidGamePhase(GamePhase phase) const {
    return _gamePhase == phase && IsThisGamePlayerAndTimeIsNotOver();
}

bool GinGameManager::IsValidTimeToDiscard() const { return IsValidGamePhase(GamePhase::Discard); }
bool GinGameManager::IsValidTimeToTakeCard() const { return IsValidGamePhase(GamePhase::TakeCard); }
bool GinGameManager::IsPassOrTakePhase() const { return IsValidGamePhase(GamePhase::PassTakeDiscard); }
bool GinGameManager::IsTakeFromStockPilePhase() const { return IsValidGamePhase(GamePhase::TakeStockPile); }

bool GinGameManager::IsValidCardToDiscard(const Card* card) const {
    if (!m_CurrentPlayer) return false;
    return m_CurrentPlayer->IsValidCardToDiscard(card);
}

void GinGameManager::MarkPlayerAction() {
    if (!IsThisGamePlayer()) return;
    // The idle timer of the human's turn restarts from here.
    m_LastPlayerActionTime = engine::Time::realtimeSinceStartup();
}

bool GinGameManager::CanShowGuide() const {
    IStockSteering* steering = IStockSteering::Current();
    return steering != nullptr && steering->totalRoundsCount() == 1;
}

void GinGameManager::ShakeValidDeck() {
    switch (_gamePhase) {
        case GamePhase::PassTakeDiscard:
        case GamePhase::Discard:
            if (m_DiscardPilePtr) m_DiscardPilePtr->Shake();
            break;
        case GamePhase::TakeCard:
            if (m_DiscardPilePtr) m_DiscardPilePtr->Shake();
            if (m_DeckPtr) m_DeckPtr->Shake();
            break;
        case GamePhase::TakeStockPile:
            if (m_DeckPtr) m_DeckPtr->Shake();
            break;
        default:
            break;
    }
}

void GinGameManager::TryDiscardCard(Card* card) {
    if (_gamePhase != GamePhase::Discard || !IsThisGamePlayerAndTimeIsNotOver()) return;
    if (IsThisGamePlayer()) {
        MarkPlayerAction();
        if (m_DeckPtr) m_DeckPtr->ClearAllGuidanceEffects(false);
    }
    m_CurrentPlayer->Discard(card);
}

void GinGameManager::TryAddThisCardAsThisPlayerZoomedCard(Card* card) {
    if (card && m_CurrentPlayer && IsThisGamePlayer()) m_CurrentPlayer->zoomedCard = card;
}

void GinGameManager::CreateUndoSnapshot(UndoActionType actionType, Card* card, bool fromDeck) {
    const int phase = static_cast<int>(_gamePhase);
    if (phase < 1 || phase > 4) return;
    const int cardID = card ? card->cardID() : -1;
    if (IsThisGamePlayer()) {
        UndoMove move;
        move.gamePhase = _gamePhase;
        move.actionType = actionType;
        move.cardID = cardID;
        move.cardFromDeck = fromDeck;
        m_UndoManager.Push(move);
        vantor::EventSystem::S().Send(vantor::EventID::OnUndoAvailableChange, {m_UndoManager.CanUndo()});
        return;
    }
    // The opponent's answer is noted on the human's discard it follows.
    UndoMove* newest = m_UndoManager.Newest();
    if (!newest || newest->actionType != UndoActionType::DiscardCard) return;
    newest->includesOpponentAction = true;
    if (actionType == UndoActionType::DrawCard) {
        newest->aiDrawnFromDeck = fromDeck;
        newest->aiDrawnCardID = cardID;
    } else if (actionType == UndoActionType::DiscardCard) {
        newest->aiDiscardedCardID = cardID;
    }
}

ITablePlayer* GinGameManager::currentPlayer() const { return m_CurrentPlayer; }

IStockPile* GinGameManager::m_Deck() const { return m_DeckPtr; }

}  // namespace gin
