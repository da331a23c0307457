#pragma once
// Turns this frame's touches into pointer events on UI objects (see PointerEvents.h for the
// order), and finds what lies under a screen point.
//
// Each frame, for each touch (in finger order): a raycast at its position; on a press, enter
// and down; while it is down and moving, exit/enter as it crosses objects, then begin-drag and
// drag; on its release, up, then click or drop, then end-drag and exit. A click needs the
// release over the object that took the press; a second press on the same object within
// 0.3 s of unscaled time counts up clickCount. Objects destroyed by a handler simply stop
// receiving events.
#include <vector>

#include "engine/input/PointerEvents.h"

namespace engine {

class EventSystem {
public:
    // Pixels a finger must move from its press before a drag begins.
    static inline int pixelDragThreshold = 10;

    // Everything that a touch at `screenPoint` would hit, topmost first: graphics with
    // raycastTarget on, on a canvas with an enabled graphic raycaster, not under a canvas group
    // that lets raycasts through, inside every mask above them, and (with the raycaster's
    // ignoreReversedGraphics) facing the viewer.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);

    // Whether the finger (any finger with -1) is over a UI object now.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // The pointer data of a finger that is down, or null.
    static const PointerEventData* GetPointerData(int pointerId);

    // Processes this frame's touches (the input system calls it each frame).
    static void Process();
    // Ends every press and drag without sending events, and forgets the pointers.
    static void Reset();
};

}  // namespace engine
