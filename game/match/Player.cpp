#include "game/match/Player.h"

#include "engine/base/PlatformLog.h"
#include "framework/core/Log.h"
#include "game/cards/Card.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/match/GinGameManager.h"

namespace gin {

Player::Player(Deck* deck, DiscardPile* discardPile) : m_Deck(deck), m_DiscardPile(discardPile) { InitPlayerUI(); }

Card* Player::GetBiggestCardFromHand() const {
    if (!m_MyHand) return nullptr;
    const std::vector<Card*> loose = m_MyHand->GetNotSequencedCards();
    return loose.empty() ? nullptr : loose.front();
}

bool Player::IsValidCardToDiscard(const Card* card) const {
    return card != m_CardOnAction || lastCardIsTakenFromDeck;
}

void Player::RestoreCardColor() {
    if (m_CardOnAction && GinGameManager::S().IsThisGamePlayer(this)) m_CardOnAction->NormalColorCard();
}

void Player::RegisterNewCardMove(Card* card) {
    RestoreCardColor();
    set_cardOnAction(card);
    if (!card) return;
    card->RegisterAction(Draggable::Action(this, &Player::FinishMove));
    card->RegisterAction(Draggable::Action(this, &Player::OnCardDiscarded));
}

Card* Player::TakeCard(ITakeCard* pile) {
    if (m_InAction) {
        vantor::Log::w("[Player] " + m_Name + " 正在执行动作，忽略重复的 TakeCard 调用");
        return nullptr;
    }
    if (!pile) return nullptr;
    lastCardIsTakenFromDeck = m_Deck != nullptr && pile == static_cast<ITakeCard*>(m_Deck);
    Card* card = pile->TakeCard(m_MyHand);
    if (!card) {
        // Nothing to draw (an empty pile): no move starts, so nothing would ever finish one. The
        // seat stays free and both piles accept taps again.
        m_InAction = false;
        if (m_Deck) m_Deck->UnlockHand();
        if (m_DiscardPile) m_DiscardPile->UnlockHand();
        return nullptr;
    }
    set_cardOnAction(card);
    GinGameManager::S().CreateUndoSnapshot(UndoActionType::DrawCard, card, lastCardIsTakenFromDeck);
    m_PhaseSwitched = false;
    card->RegisterAction(Draggable::Action(this, &Player::FinishMove));
    return card;
}

void Player::FinishMove() {
    if (!m_PhaseSwitched) {
        m_PhaseSwitched = true;
        if (OnFinishMoveCB) OnFinishMoveCB();
    }
    if (m_CardOnAction) {
        // The callbacks belong to this move only.
        m_CardOnAction->UnregisterAction(Draggable::Action(this, &Player::FinishMove));
        m_CardOnAction->UnregisterAction(Draggable::Action(this, &Player::OnCardDiscarded));
    }
    UnlockHand();
    if (m_Deck) {
        m_Deck->UnlockHand();
        m_Deck->RefreshCardsCountText();
    }
    if (m_DiscardPile) m_DiscardPile->UnlockHand();
    m_InAction = false;
}

void Player::UnlockHand() {
    if (m_MyHand) m_MyHand->UnlockZone();
}

void Player::Discard(Card* card) {
    if (m_InAction) {
        vantor::Log::w("[Player] " + m_Name + " 正在执行动作，忽略重复的 Discard 调用");
        return;
    }
    if (!card || !IsValidCardToDiscard(card)) return;
    RestoreCardColor();
    set_cardOnAction(card);
    DiscardSelectedCard();
}

void Player::DiscardSelectedCard() {
    Card* card = m_CardOnAction;
    if (!card || !m_DiscardPile) {
        m_InAction = false;
        return;
    }
    GinGameManager::S().CreateUndoSnapshot(UndoActionType::DiscardCard, card, false);
    m_PhaseSwitched = false;
    card->RegisterAction(Draggable::Action(this, &Player::FinishMove));
    card->RegisterAction(Draggable::Action(this, &Player::OnCardDiscarded));
    // The pile takes the card as it takes a dropped one, then the card flies there.
    m_DiscardPile->OnDrop(card);
    card->MoveCard(CardsHolder::kTakeFlightTime, true, false);
}

}  // namespace gin
