/*
 * Keeps cards as transform children, so the child list is the one record of what a zone holds. A
 * drop passes the checks in OnDropEvent and then just rewrites the card's destination; the flight
 * starts when the drag ends. The drop must therefore arrive while the drag is still running. Cards
 * go back to the stock either as staggered flights or in one step.
 */
#include "game/cards/DropZone.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/core/scene/AnimationExtension.h"
#include "game/cards/Card.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/TableDriver.h"
#include "game/cards/TemplateProps.h"
#include "game/rules/GinRummyTimer.h"

namespace gin {

void DropZone::Init() {
    if (m_IsInitialized) return;
    m_CanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    m_IsInitialized = true;
}

void DropZone::AssignNewChild(engine::Transform* child) {
    if (!child) return;
    child->SetParent(transform(), true);
    vantor::AnimationExtension::AnimateParentScale(child, 1.0f);
}

void DropZone::AssignNewChild(engine::Transform* child, int) { AssignNewChild(child); }

// Without a new parent the child is detached and keeps its scale, as there is no parent to scale
// to.
void DropZone::UnparentChild(engine::Transform* child, engine::Transform* newParent) {
    if (!child) return;
    child->SetParent(newParent, true);
    if (newParent) vantor::AnimationExtension::AnimateParentScale(child, 1.0f);
}

void DropZone::OnDropEvent(engine::PointerEventData& eventData) {
    ITableDriver* driver = ITableDriver::Current();
    if (!driver || !driver->IsValidTimeToDiscard()) return;
    engine::GameObject* dragged = eventData.pointerDrag.get();
    Card* card = dragged ? dragged->GetComponent<Card>() : nullptr;
    // Only a card whose drag is running: a refused drag (tap mode, a take phase) still makes the
    // input send the drop, and taking that card would strand it in the card-holder layer.
    if (!card || !card->isOnDrag() || !driver->IsValidCardToDiscard(card)) return;
    // A card released over the zone it came from keeps the destination set at the start of the
    // drag and is not registered as a move.
    if (card->previousParent() == transform()) return;
    ITablePlayer* player = driver->currentPlayer();
    if (player) {
        player->set_phaseSwitched(false);
        player->RegisterNewCardMove(card);
    }
    // Taken before OnDrop changes the card's destination.
    if (IsDiscardPile()) driver->CreateUndoSnapshot(UndoActionType::DiscardCard, card, false);
    OnDrop(card);
}

void DropZone::OnDrop(Card* card) {
    if (!card) return;
    card->cardDestination = CardDestination(transform(), transform()->position(), 0.0f);
}

void DropZone::LockZone() {
    // Does nothing until Init has found a canvas group.
    if (engine::CanvasGroup* cg = m_CanvasGroup.get()) cg->set_blocksRaycasts(false);
}

void DropZone::UnlockZone() {
    if (engine::CanvasGroup* cg = m_CanvasGroup.get()) cg->set_blocksRaycasts(true);
}

std::vector<Card*> DropZone::GetCardsFromZone() const {
    std::vector<Card*> out;
    for (engine::Transform* child : transform()->children())
        if (Card* c = child->gameObject()->GetComponent<Card>()) out.push_back(c);
    return out;
}

// Null both without a reference and for a component that is not a stock, so callers need one test.
IStockPile* DropZone::StockPile() const { return dynamic_cast<IStockPile*>(m_DeckRef.get()); }

void DropZone::ReturnCardsToDeck() {
    engine::Component* stock = m_DeckRef.get();
    if (!stock) return;
    const CardDestination destination(stock->transform(), stock->transform()->position(), 0.0f);
    const std::vector<Card*> cards = GetCardsFromZone();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        engine::Ref<Card> card(cards[i]);
        // Card i starts after i times 0.2 seconds: the first at 0, the fifth at 0.8. The card is
        // held by a Ref because it may be destroyed while it waits.
        GinRummyTimer(static_cast<float>(i) * kReturnToDeckStep, [card, destination] {
            if (Card* c = card.get()) CardsHolder::DealCard(c, destination, false);
        });
    }
}

void DropZone::ReturnCardsToDeckImmediate() {
    engine::Component* stock = m_DeckRef.get();
    if (!stock) return;
    // The loop runs over a separate list, so taking cards out of the zone does not disturb it.
    for (Card* c : GetCardsFromZone()) {
        engine::Transform* t = c->transform();
        t->SetParent(stock->transform(), false);
        t->set_localPosition({0, 0, 0});
        t->set_localRotation(engine::Quaternion::identity());
        t->set_localScale({1, 1, 1});
        c->SetReverse(true);
    }
    // Once after the loop, when all the cards are under the stock.
    if (IStockPile* pile = StockPile()) pile->RefreshCardsCountText();
}

void DropZone::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::Component>(p, "m_Deck", ctx, m_DeckRef);
    // A missing reference is accepted, and returning cards then does nothing; a reference to the
    // wrong kind of component is reported while loading.
    if (m_DeckRef && !StockPile()) ctx.Fail("property \"m_Deck\" names a component that is not a stock");
}

void DropZone::RemapReferences(const engine::ReferenceMap& map) { map.RemapInPlace(m_DeckRef); }

}  // namespace gin
