#pragma once
// A zone that holds cards as its children, in child order: the base of the hands and the discard
// pile. It accepts the human's discard dropped on it (with the move registered on the current
// seat and, on a discard pile, the undo snapshot taken first), locks and unlocks pointer input to
// itself and its cards, and sends its cards back to the stock. Main thread only.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace gin {

class Card;
class IStockPile;

class DropZone : public engine::MonoBehaviour, public engine::IDropHandler {
public:
    // Seconds between two cards of ReturnCardsToDeck.
    static constexpr float kReturnToDeckStep = 0.2f;

    // The engine's drop handler: forwards to the overridable OnDrop of a pointer event.
    void OnDrop(engine::PointerEventData& eventData) override { OnDropEvent(eventData); }

    // Once: takes the zone's canvas group.
    virtual void Init();
    // Re-parents the child into the zone keeping its world position; tweens it to the zone's scale.
    virtual void AssignNewChild(engine::Transform* child);
    // The same; the order is used by hands.
    virtual void AssignNewChild(engine::Transform* child, int cardOrder);
    // Re-parents the child to `newParent` keeping its world position; tweens it to that scale.
    virtual void UnparentChild(engine::Transform* child, engine::Transform* newParent);
    // The discard drop (see the class comment), of a card whose drag is running. Hands ignore drops.
    virtual void OnDropEvent(engine::PointerEventData& eventData);
    // A discard has been accepted here: the card's destination becomes this zone. A zone that
    // overrides it adds `using DropZone::OnDrop;` so the engine's handler stays visible.
    virtual void OnDrop(Card* card);
    // Pointer input back on for the zone and its cards.
    virtual void UnlockZone();
    // Pointer input off for the zone and its cards.
    void LockZone();
    // The zone is the discard pile: the undo snapshot of a drop, the local origin for a landing
    // card, and no meld overlay on its cards.
    virtual bool IsDiscardPile() const { return false; }

    // The `Card`s among the zone's direct children, in child order (placeholders skipped).
    std::vector<Card*> GetCardsFromZone() const;
    // Every card flies to the stock, one every 0.2 s, landing face down.
    void ReturnCardsToDeck();
    // Every card goes under the stock at once: local origin, no rotation, unit scale, face down.
    void ReturnCardsToDeckImmediate();

    // The stock (the scene reference "m_Deck", a component implementing IStockPile).
    IStockPile* StockPile() const;
    engine::Component* m_Deck() const { return m_DeckRef.get(); }
    void set_Deck(engine::Component* stock) { m_DeckRef = stock; }
    engine::CanvasGroup* canvasGroup() const { return m_CanvasGroup.get(); }
    bool isInitialized() const { return m_IsInitialized; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Component> m_DeckRef;
    bool m_IsInitialized = false;
};

}  // namespace gin
