/*
 * Runs the discard pile: it receives dropped cards, yields its top card to a seat and answers taps
 * according to the turn phase. The pile is simply the children of its transform, the last child
 * being the top card. A tap passes from the match driver's phase queries to the current seat,
 * which is handed this pile to take from. Drops and takes both keep the card tracker in step. The
 * stock supplies the guidance, the count text and the resting position for shakes, and each use
 * allows for its absence.
 */
#include "game/cards/DiscardPile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/text/Log.h"
#include "game/cards/Card.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/Hand.h"
#include "game/cards/TableDriver.h"

namespace gin {

void DiscardPile::Init() {
    if (m_IsInitialized) return;
    DropZone::Init();
    SetDropAreaExpanded(false);
}

void DiscardPile::SetDropAreaExpanded(bool expanded) {
    if (!m_RectTransform) m_RectTransform = dynamic_cast<engine::RectTransform*>(transform());
    engine::RectTransform* rt = m_RectTransform.get();
    // The size is written only when the state flips, so repeated calls with the same value cost
    // nothing.
    if (!rt || expanded == m_IsDropAreaExpanded) return;
    m_IsDropAreaExpanded = expanded;
    rt->set_sizeDelta(expanded ? ExpandedSize : NormalSize);
}

Card* DiscardPile::GetTopCard() const {
    if (transform()->childCount() == 0) return nullptr;
    return transform()->GetChild(transform()->childCount() - 1)->gameObject()->GetComponent<Card>();
}

Deck* DiscardPile::GetDeck() const { return dynamic_cast<Deck*>(m_DeckRef.get()); }

void DiscardPile::OnDrop(Card* card) {
    // A card whose previous parent is this pile is no new discard, so it is neither reparented nor
    // marked as used here.
    if (!card || card->previousParent() == transform()) return;
    card->StopSequenceIndicatorBreathingEffect();
    card->ResetSequenceIndicator();
    card->ClearCardOverlayColor();
    DropZone::OnDrop(card);
    CardsHolder::SetCardHolderAsParent(card);
    if (ITableDriver* driver = ITableDriver::Current())
        if (ICardTracker* tracker = driver->m_CardTracker()) tracker->MarkCardAsUsed(card);
}

Card* DiscardPile::TakeCard(Hand* hand) {
    Card* card = CardsHolder::TakeCard(transform(), hand, false);
    if (card) {
        card->StopSequenceIndicatorBreathingEffect();
        card->ResetSequenceIndicator();
        card->NormalColorCard();
        if (ITableDriver* driver = ITableDriver::Current())
            if (ICardTracker* tracker = driver->m_CardTracker()) tracker->UnmarkCardAsUsed(card);
    }
    // Runs even when no card was taken; callers must still handle a null result.
    if (Deck* deck = GetDeck()) deck->RefreshCardsCountText();
    return card;
}

void DiscardPile::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    ITableDriver* driver = ITableDriver::Current();
    if (lockTakeCard || !driver) return;
    ITablePlayer* current = driver->currentPlayer();
    // A seat in mid-action blocks the tap. With no current seat the phase checks go on, but
    // nothing can be taken.
    if (current && current->inAction()) return;
    Deck* deck = GetDeck();

    if (driver->IsValidTimeToDiscard()) {
        if (deck) {
            deck->ClearAllGuidanceEffects(false);
            deck->TriggerScenario2Guidance(true);
        }
        Shake();
    } else if (driver->IsValidTimeToTakeCard() || driver->IsPassOrTakePhase()) {
        Card* taken = nullptr;
        if (current) {
            driver->MarkPlayerAction();
            // Held from before the take: once that card has left, GetTopCard would give the one
            // beneath it.
            engine::Ref<Card> top(GetTopCard());
            auto* taker = dynamic_cast<ICardTaker*>(current);
            taken = taker ? taker->TakeCard(this) : nullptr;
            if (deck) {
                deck->ClearAllGuidanceEffects(false);
                if (Card* c = top.get()) c->StopSequenceIndicatorBreathingEffect();
            }
        }
        // Both piles stay locked until the move finishes; a take that gave nothing started no move.
        if (taken) {
            lockTakeCard = true;
            if (deck) deck->lockTakeCard = true;
        }
    } else if (driver->IsThisGamePlayer() && deck) {
        deck->ClearAllGuidanceEffects(false);
        deck->TriggerScenario1Guidance(true);
    }
}

void DiscardPile::FadeDiscardCards(bool fade) {
    for (Card* card : GetCardsFromZone()) {
        if (fade)
            card->DisableColorCard();
        else
            card->NormalColorCard();
    }
}

void DiscardPile::ClearDiscardPile() { ReturnCardsToDeckImmediate(); }

void DiscardPile::StartBreathingEffect() {
    Card* top = GetTopCard();
    if (!top) {
        vantor::Log::w("DiscardPile has no cards, cannot apply breathing effect.");
        return;
    }
    top->StartSequenceIndicatorBreathingEffect(10);
}

void DiscardPile::Shake() {
    Deck* deck = GetDeck();
    // The stored home is preferred because a tap during a running shake would otherwise read a
    // displaced position and let the pile drift.
    const engine::Vector3 home =
        deck && deck->isInitialized() ? deck->m_OriginalDiscardPilePos : transform()->localPosition();
    Deck::ShakeTransform(transform(), home);
}

void RegisterStockComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<Deck>();
    registry.Register<DiscardPile>();
}

}  // namespace gin
