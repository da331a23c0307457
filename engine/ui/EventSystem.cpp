/*
 * Turns the current touches into pointer events for the objects under them. For each touch,
 * Process updates the finger's pointer data, raycasts against the draw list's render order and
 * then runs press, release, hover and drag handling in a fixed order. Pointer data lives from the
 * touch's beginning to its end; a second map keeps the last press of each finger so that taps can
 * be counted across lifts. Handlers run in the middle of these steps and may destroy objects, so
 * targets are held as Ref and read again after events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// A Behaviour must itself be enabled on an active object; for other components an active object is
// enough.
bool ExecuteEvents::ShouldSendTo(const Component* c) {
    if (!c || c->destroyed() || c->destroyPending()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject() && c->gameObject()->activeInHierarchy();
}

namespace {

// Fingers now down, by finger id. The first use also registers the test reset.
std::map<int, PointerEventData>& Pointers() {
    static auto* m = [] {
        UiSystem::AddTestReset([] { EventSystem::Reset(); });
        return new std::map<int, PointerEventData>();
    }();
    return *m;
}

// What a finger pressed last, kept after it lifts so that quick taps count up.
struct LastPress {
    Ref<GameObject> object;
    float time = 0;
    int count = 0;
};
std::map<int, LastPress>& LastPresses() {
    static auto* m = new std::map<int, LastPress>();
    return *m;
}

bool Contains(const Rect& r, Vector2 p) { return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax(); }

// The nearest object that is an ancestor of both, where each object counts as its own ancestor;
// null when they share no tree.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

// Also clears out entries whose object has been destroyed.
void RemoveHovered(PointerEventData& d, GameObject* go) {
    d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(),
                                   [&](const Ref<GameObject>& r) { return !r || r.get() == go; }),
                    d.hovered.end());
}

// Exit for what the pointer left, enter for what it reached; objects shared by both ancestor
// chains get neither.
void HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter) {
    // With nothing on one side there is no shared chain to spare, so everything hovered gets an
    // exit. The loop runs over a copy, which keeps it valid if a handler leads to changes in
    // d.hovered.
    if (!newEnter || !d.pointerEnter) {
        const auto hovered = d.hovered;
        for (const auto& h : hovered)
            if (GameObject* go = h.get()) ExecuteEvents::Execute<IPointerExitHandler>(go, d, ExecuteEvents::pointerExit);
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter) return;
    GameObject* common = FindCommonRoot(d.pointerEnter.get(), newEnter);
    if (GameObject* old = d.pointerEnter.get()) {
        // The chain is gathered before any handler runs, so reparenting in a handler cannot divert
        // it. Moving from A/B/C to A/D sends exit to C and B and enter to D, while A, the common
        // ancestor, gets neither.
        std::vector<Ref<GameObject>> chain;
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && t->gameObject() == common) break;
            chain.emplace_back(t->gameObject());
        }
        for (auto& r : chain)
            if (GameObject* go = r.get()) {
                ExecuteEvents::Execute<IPointerExitHandler>(go, d, ExecuteEvents::pointerExit);
                RemoveHovered(d, go);
            }
    }
    // Set before the enter events, so their handlers already see the new object.
    d.pointerEnter = newEnter;
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        // Without a common ancestor this never matches, and the chain runs up to the root.
        if (t->gameObject() == common) break;
        chain.emplace_back(t->gameObject());
    }
    for (auto& r : chain)
        if (GameObject* go = r.get()) {
            ExecuteEvents::Execute<IPointerEnterHandler>(go, d, ExecuteEvents::pointerEnter);
            d.hovered.emplace_back(go);
        }
}

void ProcessPress(PointerEventData& d, GameObject* over) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Hover is brought up to date first, so an object gets its enter before its pointer-down.
    if (d.pointerEnter.get() != over) HandlePointerExitAndEnter(d, over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, ExecuteEvents::pointerDown);
    // When nothing took the pointer-down, the press goes to the click handler, so an object that
    // handles only clicks can still be clicked.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    // Time is measured from press to press. Presses on one object at 1.00 and 1.25 s count 1 and
    // 2; another at 1.60 is 0.35 s after the last and starts again at 1.
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3f) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.lastPress = pressed;
    // Only a candidate: ProcessDrag starts the drag once the pointer has moved far enough.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, d, ExecuteEvents::initializePotentialDrag);
}

// The order is up, then click or drop, then end of drag, then exit. The press and drag fields are
// cleared only after the events that need them.
void ProcessRelease(PointerEventData& d, GameObject* over) {
    if (GameObject* press = d.pointerPress.get()) ExecuteEvents::Execute<IPointerUpHandler>(press, d, ExecuteEvents::pointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Read again because the up handler may have destroyed the object.
    GameObject* press = d.pointerPress.get();
    // A click needs the release to be over the same click handler as the press. If it qualifies,
    // no drop is sent, even when a drag was under way.
    if (press && press == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, d, ExecuteEvents::pointerClick);
    } else if (d.pointerDrag && d.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, d, ExecuteEvents::drop);
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, d, ExecuteEvents::endDrag);
    d.dragging = false;
    d.pointerDrag = nullptr;
    // A lifted finger is over nothing, so everything still hovered gets its exit.
    HandlePointerExitAndEnter(d, nullptr);
}

void ProcessDrag(PointerEventData& d) {
    if (!d.IsPointerMoving() || !d.pointerDrag) return;
    if (!d.dragging) {
        const float threshold = static_cast<float>(EventSystem::pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and starts the drag, while (6, 7) gives 85 and does not. The distance is taken
        // from the press position, so slow movement adds up.
        if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold) {
            if (GameObject* drag = d.pointerDrag.get())
                ExecuteEvents::Execute<IBeginDragHandler>(drag, d, ExecuteEvents::beginDrag);
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // When the drag belongs to another object than the press, the press is ended with a pointer-up
    // and can no longer click. When both are the same object the press stays, and a click may
    // still follow.
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        if (GameObject* press = d.pointerPress.get()) ExecuteEvents::Execute<IPointerUpHandler>(press, d, ExecuteEvents::pointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Also reached in the step that began the drag, so the first drag event follows beginDrag at
    // once.
    if (GameObject* drag = d.pointerDrag.get()) ExecuteEvents::Execute<IDragHandler>(drag, d, ExecuteEvents::drag);
}

}  // namespace

// Fills results with the hits, topmost first, by going through the render order backwards. Alpha
// is not tested in this loop.
void EventSystem::RaycastAll(Vector2 sp, std::vector<RaycastResult>& results) {
    results.clear();
    if (!std::isfinite(sp.x) || !std::isfinite(sp.y)) return;
    const auto& records = uidetail::RenderOrder();
    for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i) {
        const uidetail::RenderRecord& r = records[static_cast<std::size_t>(i)];
        Graphic* g = r.graphic.get();
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget() || !r.blocksRaycasts) continue;
        GraphicRaycaster* rc = uidetail::RaycasterOf(r.canvas);
        if (!rc) continue;
        if (r.hasClip && !Contains(r.clip, sp)) continue;
        // Compares the graphic's forward with the viewer's, or with plain forward when there is no
        // camera. Unrotated gives 1 and is kept; turned half round gives -1 and is skipped. The
        // small margin also drops graphics seen edge-on, where rounding could leave a tiny
        // positive value.
        if (rc->ignoreReversedGraphics()) {
            const Vector3 facing = g->transform()->rotation() * Vector3::forward();
            const Vector3 view = r.camera && r.camera->transform() ? r.camera->transform()->rotation() * Vector3::forward()
                                                                   : Vector3::forward();
            if (Vector3::Dot(facing, view) <= 1e-4f) continue;
        }
        if (!g->Raycast(sp, r.camera)) continue;
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.graphic = g;
        hit.module = rc;
        hit.screenPosition = sp;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), sp, r.camera, hit.worldPosition);
        hit.sortingOrder = r.sortCanvas ? r.sortCanvas->sortingOrder() : 0;
        // The index in the render order, so a larger depth is nearer the front.
        hit.depth = i;
        results.push_back(std::move(hit));
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 sp) {
    std::vector<RaycastResult> out;
    RaycastAll(sp, out);
    return out;
}

// A negative id asks about any finger.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    for (auto& [id, d] : Pointers())
        if ((pointerId < 0 || id == pointerId) && d.pointerEnter) return true;
    return false;
}

// Null unless the finger is down. The pointer becomes invalid when Process erases the entry at
// release.
const PointerEventData* EventSystem::GetPointerData(int pointerId) {
    auto& m = Pointers();
    auto it = m.find(pointerId);
    return it == m.end() ? nullptr : &it->second;
}

void EventSystem::Process() {
    UiSystem::Refresh();
    std::vector<RaycastResult> hits;
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        auto& pointers = Pointers();
        const bool pressed = t.phase == TouchPhase::Began;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        auto it = pointers.find(t.fingerId);
        if (it == pointers.end()) {
            if (!pressed) continue;  // a finger that went down before a reset
            it = pointers.emplace(t.fingerId, PointerEventData{}).first;
            it->second.pointerId = t.fingerId;
            it->second.position = t.position;
            // A finger's first tap creates an empty entry here; its null object cannot match the
            // press, so the count starts at 1.
            const LastPress& last = LastPresses()[t.fingerId];
            it->second.lastPress = last.object;
            it->second.clickTime = last.time;
            it->second.clickCount = last.count;
        }
        PointerEventData& d = it->second;
        // The difference must be taken before d.position is overwritten on the next line.
        d.delta = pressed ? Vector2{} : t.position - d.position;
        d.position = t.position;
        d.button = InputButton::Left;
        RaycastAll(d.position, hits);
        d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        GameObject* over = d.pointerCurrentRaycast.gameObject.get();

        if (pressed) ProcessPress(d, over);
        if (released) {
            ProcessRelease(d, over);
            // Saved before the erase, which destroys d; the continue keeps the code below from
            // touching it.
            LastPresses()[t.fingerId] = {d.lastPress, d.clickTime, d.clickCount};
            Pointers().erase(t.fingerId);
            continue;
        }
        // A press has already updated the hover in ProcessPress, so only later movement needs it
        // here.
        if (!pressed && d.IsPointerMoving()) HandlePointerExitAndEnter(d, over);
        ProcessDrag(d);
    }
}

// Drops all pointer state without sending exit, up or end-drag events. A finger still down is then
// ignored until it begins a new touch.
void EventSystem::Reset() {
    Pointers().clear();
    LastPresses().clear();
}

}  // namespace engine
