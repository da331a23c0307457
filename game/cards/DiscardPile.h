#pragma once
// The discard pile of the card table: the drop target of the human's discards, the pile a seat
// takes the up-card or the last discard from, and a tap target for taking. Its cards are its
// children; the top card is the last child. The stock deals the up-card onto it, takes its cards
// back at every new round and refills itself from it when a draw finds the stock empty.
//
// While the human discards by dragging, its drop area is enlarged to `ExpandedSize` around the
// pile, so that a card released anywhere near it lands. Main thread only.
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "game/cards/DropZone.h"
#include "game/cards/ITakeCard.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace gin {

class Card;
class Deck;
class Hand;

class DiscardPile : public DropZone, public ITakeCard, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(DiscardPile)
public:
    static constexpr engine::Vector2 NormalSize{190.0f, 271.25f};
    static constexpr engine::Vector2 ExpandedSize{1500.0f, 1500.0f};

    DiscardPile() = default;
    // A copy fetches its own rectangle on first use.
    DiscardPile(const DiscardPile& other) : DropZone(other), lockTakeCard(other.lockTakeCard) {}

    // While set, taps on the pile are ignored (after a tap-take, until the move finishes).
    bool lockTakeCard = false;

    // Once: the drop zone's set-up, then the normal drop area (which keeps the scene's size).
    void Init() override;
    // Resizes the drop area when the request differs from the current state.
    void SetDropAreaExpanded(bool expanded);
    bool isDropAreaExpanded() const { return m_IsDropAreaExpanded; }
    // The card of the last child, or null (no child, or the last child is no card).
    Card* GetTopCard() const;

    using DropZone::OnDrop;
    // A discard accepted here: marks cleared, destination this pile, into the card-holder layer
    // (the end of the drag flies it here), seen in the card tracker. A card that came from this
    // pile is ignored.
    void OnDrop(Card* card) override;
    bool IsDiscardPile() const override { return true; }

    // ITakeCard: the top card flies into `hand`; null from an empty pile.
    Card* TakeCard(Hand* hand) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void UnlockHand() { lockTakeCard = false; }
    void FadeDiscardCards(bool fade);
    // Every card back into the stock at once, face down.
    void ClearDiscardPile();
    // Rings the top card (a warning on an empty pile).
    void StartBreathingEffect();
    // Shakes the pile and puts it back at its home position.
    void Shake();

    // The stock, when the scene's reference names one.
    Deck* GetDeck() const;

private:
    engine::Ref<engine::RectTransform> m_RectTransform;
    bool m_IsDropAreaExpanded = false;
};

}  // namespace gin
