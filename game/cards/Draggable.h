#pragma once
// The motion of a table card: the human's drag of a hand card (lifted, tilted by its speed, with a
// placeholder that marks where it would go back), the lift of a tapped card (zoom), and the flight
// of any card to a `CardDestination` with its turn-over and re-parenting. Every flight ends in the
// same finishing step: the card is handed to its new zone (a hand re-runs its meld search), its
// pointer input follows its face, and one frame later its move-finished callbacks run. The match
// driver hangs its turn logic on those callbacks.
//
// While a card is dragged or flying it is a child of the card-holder layer (the scene object
// tagged "CardMove"), later of its destination. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/cards/CardDestination.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace gin {

class Card;

class Draggable : public engine::MonoBehaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    using Action = engine::Delegate<void()>;

    static constexpr const char* kCardHolderTag = "CardMove";
    // The re-parenting step of a flight runs this long after the flight starts.
    static constexpr float kReparentDelay = 0.03f;


    // Takes the canvas group, finds the card-holder layer and starts with an empty destination.
    virtual void Init();

    // Move-finished callbacks: kept with duplicates, run in registration order one frame after a
    // landing, until removed (`UnregisterAction` takes out the last equal one).
    void RegisterAction(Action cb) { OnAnimationFinishCB.Add(std::move(cb)); }
    void UnregisterAction(const Action& cb) { OnAnimationFinishCB.Remove(cb); }

    // Flies the card to `cardDestination` over `animTime` seconds (`isRoundEndMove` has no effect).
    void MoveCard(float animTime, bool unzoom, bool isRoundEndMove);
    // The same, landing at child index `targetSiblingIndex`; a placeholder slot that the
    // destination hand keeps for this card gives the index instead and is removed.
    void MoveCardWithSiblingIndex(float animTime, int targetSiblingIndex, bool unzoom, bool isRoundEndMove);

    // Puts this card back from its zoom unless it is `card` (the receiver of "Unzoom").
    void Unzoom(const Draggable* card);
    // Ends a running drag as if released (the receiver of "ForceStopDrag").
    void ForceStopDrag();
    // Re-parents keeping the world position; with `parentScale` tweens to the parent's scale.
    void SetCardParent(engine::Transform* parent, bool parentScale);
    void SetReturnPoint(const CardDestination& destination) { cardDestination = destination; }
    void SetForceKeepReversed(bool keep) { forceKeepReversed = keep; }
    // Pointer input on or off.
    void UnlockCard(bool unlock);

    // The drag test; also shows the guidance of a refused drag. Stored in `canDrag`.
    bool CanDrag();

    engine::Transform* previousParent() const { return m_PreviousParent.get(); }
    void set_previousParent(engine::Transform* t) { m_PreviousParent = t; }
    bool isCardZoomed() const { return m_IsCardZoomed; }
    bool isReversed() const { return m_IsReversed; }
    bool isOnDrag() const { return m_IsOnDrag; }
    // A flight is under way.
    bool isMoving() const { return m_MoveTween.IsActive(); }
    engine::GameObject* placeHolder() const { return m_PlaceHolder.get(); }
    int placeHolderSiblingIndex() const { return m_PlaceHolderSiblingIndex; }
    engine::CanvasGroup* canvasGroup() const { return m_CanvasGroup.get(); }

    // The tilt of a dragged card for a velocity (world units per second), clamped to 18 degrees.
    static engine::Vector3 CalculateNewCardRotation(engine::Vector3 velocity, float z);

    // Drag handlers.
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    CardDestination cardDestination;
    engine::MulticastDelegate<void()> OnAnimationFinishCB;
    engine::MulticastDelegate<void()> OnPlaceHolderChangePos;
    bool forceKeepReversed = false;
    engine::Vector3 beforeZoomLocalPos;

protected:
    void Awake() override;
    void Update() override;

    // The begin-drag work with or without a pointer event (the event gives the lift and offset).
    virtual void BeginDrag(engine::PointerEventData* eventData);
    void EndDrag();
    void MovePlaceHolder();
    void DestroyPlaceHolder();
    // The turn on the way: to the destination's tilt, turning over when the landing side differs.
    void RotateCard(float angle, float animTime);
    // The finishing step of every flight.
    void FinishCardAnim(bool parentScale);
    void SetNewParent(bool parentScale);
    void StartMove(float animTime, bool unzoom, int targetSiblingIndex, bool useSiblingIndex);

    Card* AsCard();

    engine::Ref<engine::Transform> m_PreviousParent;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    bool m_IsReversed = false;
    bool m_IsCardZoomed = false;
    engine::Ref<engine::Transform> originAnimationTransform;
    engine::Vector3 screenPoint;
    engine::Vector3 clickOffset;
    bool canDrag = false;
    bool m_IsOnDrag = false;
    engine::Ref<engine::GameObject> m_PlaceHolder;
    engine::Ref<engine::Transform> placeholderParent;
    int m_PlaceHolderSiblingIndex = 0;
    // The flight in progress (its world move), so that a shake never fights it.
    engine::Tween m_MoveTween;
    engine::Vector3 lastPosition;
    engine::Vector3 velocity;
    engine::Vector3 newRotation;
};

}  // namespace gin
