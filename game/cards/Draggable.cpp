/*
 * Carries a card through a drag and through a flight, with cardDestination as the link between the
 * two. BeginDrag records the present place as the destination, puts a placeholder there and moves
 * the card to the holder layer; a drop zone may then overwrite the destination. EndDrag settles
 * the final position from the placeholder and starts the flight. StartMove runs the move, the turn
 * and a delayed re-parenting side by side, and FinishCardAnim hands the card to its new parent.
 * Callbacks that run later hold the card through a Ref, because it may be gone by then.
 */
#include "game/cards/Draggable.h"

#include <any>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/core/scene/AnimationExtension.h"
#include "framework/core/device/AudioMgr.h"
#include "game/cards/Card.h"
#include "game/cards/CardsHolder.h"
#include "game/rules/Constants.h"
#include "game/cards/Hand.h"
#include "game/cards/TableDriver.h"
#include "game/data/GameplayMgr.h"

namespace gin {

namespace {
// Brings an angle into the range from 0 up to 360. fmod keeps the sign of its input, so -30 stays
// -30 and becomes 330 through the addition, while 370 becomes 10.
float PositiveAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

// False without a gameplay manager or while the application quits, so dragging stays the default.
// The quit test comes before the singleton is asked for.
bool TapMode() {
    if (vantor::MonoSingleton::isApplicationQuit()) return false;
    GameplayMgr* mgr = GameplayMgr::S();
    return mgr && mgr->UseClickToDiscard();
}

void PlayCardTake() {
    if (vantor::MonoSingleton::isApplicationQuit()) return;
    if (auto* audio = vantor::AudioMgr::S()) audio->PlaySound(CardsHolder::kCardTakeSound);
}

Hand* HandOf(engine::Transform* t) { return t ? t->gameObject()->GetComponent<Hand>() : nullptr; }

IStockPile* StockOfDriver() {
    ITableDriver* driver = ITableDriver::Current();
    return driver ? driver->m_Deck() : nullptr;
}
}  // namespace

Card* Draggable::AsCard() { return dynamic_cast<Card*>(this); }

void Draggable::Awake() {
    // The pointer form of any_cast gives null unless the stored type matches exactly, so a Card*
    // is not found as a Draggable* and each form is tried in turn. With another payload the
    // exception stays null and this card unzooms too.
    RegisterMessage("Unzoom", [this](const std::any& arg) {
        const Draggable* except = nullptr;
        if (auto* d = std::any_cast<Draggable*>(&arg)) except = *d;
        else if (auto* c = std::any_cast<Card*>(&arg)) except = *c;
        else if (auto* cd = std::any_cast<const Draggable*>(&arg)) except = *cd;
        Unzoom(except);
    });
    RegisterMessage("ForceStopDrag", [this](const std::any&) { ForceStopDrag(); });
}

void Draggable::Init() {
    m_CanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    originAnimationTransform = CardsHolder::cardHolder();
    cardDestination = CardDestination();
}

void Draggable::UnlockCard(bool unlock) {
    if (engine::CanvasGroup* cg = m_CanvasGroup.get()) cg->set_blocksRaycasts(unlock);
}

void Draggable::SetCardParent(engine::Transform* parent, bool parentScale) {
    transform()->SetParent(parent, true);
    if (parentScale && parent) vantor::AnimationExtension::AnimateParentScale(transform(), 1.0f);
}

// Decides in a fixed order: tap mode, then a take phase, then a card that may not be discarded,
// then membership of a hand. Outside those refusals a card in a hand can be dragged even when no
// discard is due, which lets the player rearrange the hand. The result is cleared first, so OnDrag
// does not act on the answer of an earlier drag.
bool Draggable::CanDrag() {
    canDrag = false;
    if (TapMode()) return false;
    Card* card = AsCard();
    Hand* hand = HandOf(transform()->parent());
    ITableDriver* driver = ITableDriver::Current();
    IStockPile* stock = StockOfDriver();
    if (driver && hand && hand == driver->m_ThisPlayerHand() &&
        (driver->IsPassOrTakePhase() || driver->IsValidTimeToTakeCard())) {
        // The guidance needs a stock and the local player's turn; the refusal below does not
        // depend on either. Old effects are cleared before new ones are triggered.
        if (stock && driver->IsThisGamePlayer()) {
            const bool passOrTake = driver->IsPassOrTakePhase();
            stock->ClearAllGuidanceEffects(false);
            if (passOrTake) stock->TriggerScenario1Guidance(true);
            else stock->TriggerScenario4Guidance(card);
        }
        return false;
    }
    if (driver && stock && !driver->IsValidCardToDiscard(card) && driver->IsThisGamePlayer() &&
        driver->IsValidTimeToDiscard()) {
        stock->ClearAllGuidanceEffects(false);
        stock->TriggerScenario3Guidance(card);
        if (card) card->StartSequenceIndicatorBreathingEffect(10);
        return false;
    }
    if (hand) {
        // Input to the hand goes off for the length of the drag. When the card comes back to this
        // hand, FinishCardAnim unlocks it.
        hand->LockZone();
        canDrag = true;
        return true;
    }
    return false;
}

void Draggable::OnBeginDrag(engine::PointerEventData& eventData) {
    if (TapMode() || !CanDrag()) return;
    BeginDrag(&eventData);
}

// Order matters here. The return place is recorded while the card is still a child of its zone,
// and the old tweens are killed before the new ones are started, since a later kill would stop
// those too.
void Draggable::BeginDrag(engine::PointerEventData* eventData) {
    engine::Transform* t = transform();
    engine::Transform* parent = t->parent();
    Card* card = AsCard();
    Unzoom(nullptr);
    if (card) card->StopSequenceIndicatorBreathingEffect();
    // The payload is cast to Draggable* to match the first type that the receiver in Awake tries,
    // so this card is recognised as the exception.
    if (parent) parent->gameObject()->BroadcastMessage("Unzoom", static_cast<Draggable*>(this));
    engine::Tweens::Kill(t);
    PlayCardTake();

    engine::GameObject* ph = engine::GameObject::Create("DragPlaceholder", parent);
    ph->transform()->set_localPosition(t->localPosition());
    m_PlaceHolder = ph;
    m_PlaceHolderSiblingIndex = ph->transform()->GetSiblingIndex();

    m_PreviousParent = parent;
    // Until a zone accepts the card, its destination is the place it came from, so a release over
    // nothing brings it home.
    cardDestination = CardDestination(parent, t->position(), PositiveAngle(t->localEulerAngles().z));
    Hand* hand = HandOf(parent);
    // Has to be off before the card leaves the hand just below. FinishCardAnim turns it on again
    // for the hand the card lands in.
    if (hand) hand->enableAutoSortOnUnparent = false;
    engine::Transform* layer = CardsHolder::cardHolder();
    DropZone* zone = parent ? parent->gameObject()->GetComponent<DropZone>() : nullptr;
    if (zone) zone->UnparentChild(t, layer);
    else SetCardParent(layer, true);
    engine::Tweens::LocalRotate(t, Constants::rotationZ0, Constants::QUICK_ANIM_TIME);
    placeholderParent = cardDestination.parentToReturnTo;
    engine::Tweens::LocalMoveZ(t, Constants::DRAG_CARD_Z_DISTANCE, Constants::DRAG_CARD_Z_ANIM_TIME);
    // Without an event m_IsOnDrag stays false, so OnDrag, Update and EndDrag all return early and
    // the caller has to move the card itself.
    if (eventData) {
        m_IsOnDrag = true;
        engine::Tweens::Scale(t, Constants::vectorZoom, Constants::CARD_GROW_ANIM_SPEED);
        screenPoint = t->position();
        lastPosition = t->position();
        velocity = {};
        // Keeps the grabbed point under the pointer. With the card at x 2 and the press at 1.5 the
        // offset is 0.5, so a pointer at 3 later puts the card at 3.5.
        clickOffset = t->position() -
                      vantor::CanvasOverlayToCameraSpaceHelper::ConvertOverlayPositonToCameraSpace(eventData->pressPosition);
    }
    // The dragged card lies under the pointer; if it still caught raycasts, the zone beneath would
    // not receive the drop.
    UnlockCard(false);
}

void Draggable::OnDrag(engine::PointerEventData& eventData) {
    if (TapMode() || !canDrag || !m_IsOnDrag) return;
    engine::Transform* t = transform();
    const engine::Vector3 p =
        vantor::CanvasOverlayToCameraSpaceHelper::ConvertOverlayPositonToCameraSpace(eventData.position);
    const engine::Vector3 cur = t->position();
    // The depth is taken from the card and not from the pointer, because the lift tween started in
    // BeginDrag is working on it.
    t->set_position({p.x + clickOffset.x, p.y + clickOffset.y, cur.z});
    MovePlaceHolder();
}

// Puts the placeholder before the first child to the right of the card, or at the end when there
// is none. The placeholder is among the children tested; if it is itself the first one to the
// right, the index does not change.
void Draggable::MovePlaceHolder() {
    engine::GameObject* ph = m_PlaceHolder.get();
    engine::Transform* parent = placeholderParent.get();
    if (!ph || !parent) return;
    engine::Transform* pht = ph->transform();
    if (pht->parent() != parent) pht->SetParent(parent, false);
    int newIndex = parent->childCount();
    const float x = transform()->position().x;
    bool passedMeld = false;
    const std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* child : children) {
        Card* c = child->gameObject()->GetComponent<Card>();
        const bool melded = c && c->inSequence();
        // Once a melded card has been passed, the other melded ones are skipped. The placeholder
        // therefore goes before the first meld card or beyond the melds, and does not split them.
        if (melded && passedMeld) continue;
        if (x < child->position().x) {
            newIndex = child->GetSiblingIndex();
            // Moving the placeholder to the right first frees its old slot, which shifts the
            // target down by one. From index 0, going before the child at index 3 means index 2;
            // from index 5 it stays 3.
            if (pht->GetSiblingIndex() < newIndex) --newIndex;
            break;
        }
        passedMeld = passedMeld || melded;
    }
    if (newIndex != pht->GetSiblingIndex()) {
        pht->SetSiblingIndex(newIndex);
        m_PlaceHolderSiblingIndex = pht->GetSiblingIndex();
    }
}

// Movement along x tilts around y and movement along y tilts around x. With a limit of 18, a speed
// of 0.5 to the right gives -9 around y, and a speed of 1 or more reaches the limit.
engine::Vector3 Draggable::CalculateNewCardRotation(engine::Vector3 v, float z) {
    const float m = Constants::DRAG_MAX_ANGLE;
    auto clamp = [m](float a) { return a < -m ? -m : (a > m ? m : a); };
    return {clamp(v.y * m), clamp(v.x * -m), z};
}

void Draggable::Update() {
    if (!m_IsOnDrag) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    const engine::Vector3 pos = t->position();
    // A frame with no elapsed time would divide by zero, so the tilt is left as it was and just
    // the position is remembered.
    if (dt > 0) {
        velocity = (pos - lastPosition) * (1.0f / dt);
        newRotation = CalculateNewCardRotation(velocity, newRotation.z);
        engine::Tweens::LocalRotate(t, newRotation, Constants::QUICK_ANIM_TIME);
        velocity = velocity - velocity * (Constants::DRAG_STRENGTH * dt);
    }
    lastPosition = pos;
}

void Draggable::OnEndDrag(engine::PointerEventData&) { EndDrag(); }

void Draggable::ForceStopDrag() { EndDrag(); }

// The release and a forced stop both end here, and the flag makes the second of them do nothing.
// The placeholder is resolved before MoveCard because it supplies the position the flight goes to.
void Draggable::EndDrag() {
    if (!m_IsOnDrag) return;
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    m_IsOnDrag = false;
    engine::Tweens::Scale(t, Constants::vectorOne, Constants::CARD_GROW_ANIM_SPEED);
    DestroyPlaceHolder();
    MoveCard(Constants::MOVE_ANIM_TIME, true, false);
    if (ITableDriver::Current())
        if (IStockPile* stock = StockOfDriver()) stock->ClearAllGuidanceEffects(false);
}

// Settles where the card goes. With an unchanged parent the card flies to the placeholder's place,
// which may differ from where it was lifted; with a new parent the destination set by the drop
// stands and the listeners are told.
void Draggable::DestroyPlaceHolder() {
    if (engine::GameObject* ph = m_PlaceHolder.get()) {
        engine::Transform* pht = ph->transform();
        // Leaves the parent's children before the listeners run, and keeps its world position,
        // which is read just below.
        pht->SetParent(nullptr, true);
        if (cardDestination.parentToReturnTo.get() == m_PreviousParent.get()) {
            cardDestination.position = pht->position();
            cardDestination.cardRotationZAngle = PositiveAngle(pht->eulerAngles().z);
        } else {
            OnPlaceHolderChangePos.Invoke();
        }
        engine::Object::Destroy(ph);
    } else if (cardDestination.parentToReturnTo.get() != m_PreviousParent.get()) {
        OnPlaceHolderChangePos.Invoke();
    }
    m_PlaceHolder.reset();
    // The listeners serve one drag; they are dropped even when they were not invoked.
    OnPlaceHolderChangePos.Clear();
}

void Draggable::Unzoom(const Draggable* card) {
    if (card == this || !m_IsCardZoomed) return;
    m_IsCardZoomed = false;
    Card* self = AsCard();
    const bool melded = self && self->inSequence();
    engine::Transform* t = transform();
    // A melded card goes back to the smaller or larger scale that melds use, not to 1, so the meld
    // keeps an even look.
    if (t->parent())
        vantor::AnimationExtension::AnimateParentScale(t, melded ? Constants::SEQUENCED_CARDS_SCALE_FACTOR : 1.0f);
    vantor::AnimationExtension::AnimateLocalPosition(t, beforeZoomLocalPos, Constants::QUICK_ANIM_TIME);
}

void Draggable::MoveCard(float animTime, bool unzoom, bool) { StartMove(animTime, unzoom, 0, false); }

void Draggable::MoveCardWithSiblingIndex(float animTime, int targetSiblingIndex, bool unzoom, bool) {
    StartMove(animTime, unzoom, targetSiblingIndex, true);
}

void Draggable::StartMove(float animTime, bool unzoom, int targetSiblingIndex, bool useSiblingIndex) {
    engine::Transform* t = transform();
    // A drag switched the input off. FinishCardAnim sets it again at the landing, according to the
    // card's face.
    UnlockCard(true);
    if (unzoom) Unzoom(nullptr);
    RotateCard(cardDestination.cardRotationZAngle, animTime);
    engine::Ref<Draggable> self(this);
    // The target is a world position, so the re-parenting during the flight, which keeps the world
    // position, does not bend the path.
    m_MoveTween = engine::Tweens::Move(t, cardDestination.position, animTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self, unzoom] {
            if (Draggable* d = self.get()) d->FinishCardAnim(unzoom);
        });
    // The destination is read when this step runs, not when the flight starts. A flight shorter
    // than the delay lands first, and FinishCardAnim then does the parenting through SetNewParent.
    engine::Tweens::DelayedCall(kReparentDelay, [self, targetSiblingIndex, useSiblingIndex] {
        Draggable* d = self.get();
        if (!d) return;
        engine::Transform* tr = d->transform();
        engine::Transform* dest = d->cardDestination.parentToReturnTo.get();
        if (!dest) return;
        if (useSiblingIndex) {
            int index = targetSiblingIndex;
            Hand* hand = HandOf(dest);
            Card* card = d->AsCard();
            if (hand && card) {
                if (engine::GameObject* slot = hand->GetPlaceholder(card)) {
                    // The index is read before the slot is removed and the card then takes that
                    // place. With a target of 4 and a slot at 2, the card lands at 2.
                    index = slot->transform()->GetSiblingIndex();
                    hand->RemovePlaceholderSilently(card);
                }
            }
            tr->SetParent(dest, true);
            tr->SetSiblingIndex(index);
            d->m_PreviousParent = dest;
        } else if (tr->parent() != dest) {
            tr->SetParent(dest, true);
            d->m_PreviousParent = dest;
        }
    }).SetTarget(t);
}

void Draggable::RotateCard(float, float animTime) {
    engine::Transform* t = transform();
    const float z = cardDestination.cardRotationZAngle;
    engine::Transform* dest = cardDestination.parentToReturnTo.get();
    // A card lands face down in a bot's hand, on the stock, or when the caller has forced it for
    // this flight. If it already shows that side, a plain rotation is enough.
    const bool landFaceDown = forceKeepReversed ||
                              (dest && (dest->gameObject()->GetComponent<BotHand>() ||
                                        dest->gameObject()->GetComponent<IStockPile>()));
    if (landFaceDown == m_IsReversed) {
        engine::Tweens::LocalRotate(t, {0, 0, z}, animTime);
        return;
    }
    // Turn over in thirds: edge-on at a quarter turn, flip the face, come back from the other side.
    const float third = animTime / 3.0f;
    // With an animTime of 0.3 the card turns to 90 degrees in 0.1, flips, jumps to -90 and turns
    // back to 0 by about 0.2, so it lies flat for the rest of the flight. The jump is not visible
    // because the card is edge-on at both angles.
    engine::Ref<Draggable> self(this);
    engine::Tweens::To([] { return 0.0f; },
                       [self, z](float k) {
                           if (Draggable* d = self.get()) d->transform()->set_localEulerAngles({0, 90.0f * k, z});
                       },
                       1.0f, third)
        .SetTarget(t)
        .OnComplete([self, z] {
            Draggable* d = self.get();
            if (!d) return;
            if (Card* c = d->AsCard()) c->FlipCard(false);
            else d->m_IsReversed = !d->m_IsReversed;
            d->transform()->set_localEulerAngles({0, -90.0f, z});
        });
    // The extra frame lets the first turn complete, with its flip and its jump to -90, before the
    // second turn starts from there.
    engine::Tweens::DelayedCall(third + engine::Time::deltaTime(), [self, z, third] {
        Draggable* d = self.get();
        if (!d) return;
        engine::Tweens::To([] { return 0.0f; },
                           [self, z](float k) {
                               if (Draggable* dd = self.get())
                                   dd->transform()->set_localEulerAngles({0, -90.0f * (1.0f - k), z});
                           },
                           1.0f, third)
            .SetTarget(d->transform())
            .OnComplete([self, z] {
                if (Draggable* dd = self.get()) dd->transform()->set_localEulerAngles({0, 0, z});
            });
    }).SetTarget(t);
}

void Draggable::FinishCardAnim(bool parentScale) {
    engine::Transform* t = transform();
    engine::Transform* dest = cardDestination.parentToReturnTo.get();
    Hand* destHand = HandOf(dest);
    Card* card = AsCard();
    // The slot kept for this card goes before the meld search, so that the search runs on a hand
    // without it.
    if (destHand) {
        if (card) destHand->RemovePlaceholderSilently(card);
        destHand->enableAutoSortOnUnparent = true;
    }
    // The usual case for a hand, as the delayed step has already made the card its child. Other
    // destinations, and a hand not yet reached, go through SetNewParent.
    if (dest && t->parent() == dest && destHand) {
        destHand->AutomaticFindSequences();
        destHand->UnlockZone();
    } else {
        SetNewParent(parentScale);
    }
    if (dest) {
        // Set after the parenting, because a local position counts from the parent.
        if (DropZone* zone = dest->gameObject()->GetComponent<DropZone>(); zone && zone->IsDiscardPile())
            t->set_localPosition({0, 0, 0});
    }
    m_PreviousParent = dest;
    UnlockCard(!m_IsReversed);
    // Holds for one flight; the next caller has to ask for it again.
    forceKeepReversed = false;
    engine::Ref<Draggable> self(this);
    engine::Tweens::DelayedCall(engine::Time::deltaTime(), [self] {
        if (Draggable* d = self.get()) d->OnAnimationFinishCB.Invoke();
    });
}

void Draggable::SetNewParent(bool parentScale) {
    engine::Transform* dest = cardDestination.parentToReturnTo.get();
    if (!dest) return;
    engine::Transform* t = transform();
    if (DropZone* zone = dest->gameObject()->GetComponent<DropZone>()) {
        // Equal parents do not just mean a returned card: the delayed step of StartMove also
        // records the destination as the previous parent, so a discard that has been re-parented
        // in flight takes this branch and unlocks the pile.
        if (dest == m_PreviousParent.get()) {
            zone->AssignNewChild(t, m_PlaceHolderSiblingIndex);
            zone->UnlockZone();
        } else {
            zone->AssignNewChild(t);
        }
    } else {
        SetCardParent(dest, parentScale);
        // The stock gets its card by plain parenting here, so its count has to be refreshed by
        // hand.
        if (IStockPile* stock = dest->gameObject()->GetComponent<IStockPile>()) stock->RefreshCardsCountText();
    }
}

}  // namespace gin
