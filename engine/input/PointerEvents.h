#pragma once
// Pointer events: what a component implements to receive them and what it receives.
//
// A component receives an event by implementing the handler interface (a behaviour only while it
// is enabled and active). The event system sends each event to the object under the pointer
// and, when that object has no component handling it, to the nearest ancestor that has one; all
// handling components of that object are called, in component order.
//
// For one finger (see EventSystem.h for the frame-by-frame rules):
//   press:    Enter (the object under the pointer and its ancestors, outermost last), Down,
//             InitializePotentialDrag on the drag target;
//   moving:   BeginDrag once the finger moved pixelDragThreshold pixels from the press, then
//             Drag on every move (a press target that is not the drag target gets Up when the
//             drag begins, and no Click);
//   release:  Up; then Click when released over the pressed object, or else Drop on the object
//             under the pointer when a drag runs; then EndDrag; then Exit.
// So a drop reaches the drop target before the dragged object's EndDrag, and the event's
// pointerDrag is the dragged object.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;
class GraphicRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<GraphicRaycaster> module;
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingOrder = 0;
    // Place in the draw order: larger is drawn later (on top).
    int depth = 0;
    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
public:
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the finger went down
    float clickTime = 0;    // unscaled time of the last press
    int clickCount = 0;     // presses on the same object less than 0.3 s apart
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;    // what the pointer is over
    Ref<GameObject> pointerPress;    // what took the press (down or click handler)
    Ref<GameObject> rawPointerPress; // what was under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;     // the object being dragged (its drag handler)
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return false; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

// Sending events to objects.
class ExecuteEvents {
public:
    // Whether the component takes events now (a behaviour: enabled and active).
    static bool ShouldSendTo(const Component* c);

    // Calls `fn(handler, data)` on every handling component of `target`; true when any was.
    template <class Handler, class F>
    static bool Execute(GameObject* target, PointerEventData& data, F&& fn) {
        if (!target || target->destroyed()) return false;
        std::vector<Ref<Component>> handlers;
        for (auto& c : target->components())
            if (dynamic_cast<Handler*>(c.get()) && ShouldSendTo(c.get())) handlers.emplace_back(c.get());
        for (auto& r : handlers)
            if (Component* c = r.get(); c && ShouldSendTo(c)) fn(*dynamic_cast<Handler*>(c), data);
        return !handlers.empty();
    }
    // The object itself or its nearest ancestor with a handling component.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* go = start; go && !go->destroyed();) {
            for (auto& c : go->components())
                if (dynamic_cast<Handler*>(c.get()) && ShouldSendTo(c.get())) return go;
            Transform* p = go->transform()->parent();
            go = p ? p->gameObject() : nullptr;
        }
        return nullptr;
    }
    // Execute on GetEventHandler(start); returns the object that handled it.
    template <class Handler, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, F&& fn) {
        GameObject* h = GetEventHandler<Handler>(start);
        if (h) Execute<Handler>(h, data, fn);
        return h;
    }

    static constexpr auto pointerEnter = [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); };
    static constexpr auto pointerExit = [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); };
    static constexpr auto pointerDown = [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); };
    static constexpr auto pointerUp = [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); };
    static constexpr auto pointerClick = [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); };
    static constexpr auto initializePotentialDrag = [](IInitializePotentialDragHandler& h, PointerEventData& d) {
        h.OnInitializePotentialDrag(d);
    };
    static constexpr auto beginDrag = [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); };
    static constexpr auto drag = [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); };
    static constexpr auto endDrag = [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); };
    static constexpr auto drop = [](IDropHandler& h, PointerEventData& d) { h.OnDrop(d); };
};

}  // namespace engine
