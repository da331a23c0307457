#pragma once
// Touches and keys as the game reads them each frame.
//
// A backend (a window, or TestInput for tests) queues raw events; at the start of each frame
// (EarlyUpdate) they become this frame's state. Per finger, at most one press or one release
// happens in a frame: a later event of the same finger waits for the next frame, so a press and
// a release queued together still give one frame with the finger down. Keys work the same way:
// GetKeyDown is true in the frame a key went down, GetKeyUp in the frame it went up, GetKey
// while it is held. The back key is KeyCode::Escape.
//
// The mouse functions read the first finger (button 0); the mouse position is where the first
// finger is or was last. With Application::multiTouchEnabled off only the first finger down is
// reported; later fingers are ignored until it lifts.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

class Input {
public:
    static int touchCount();
    // The touch at `index` (0 .. touchCount()-1); out of range gives a default touch and an error.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector3 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Backend side. Stationary needs no event; Began on a finger that is down and Moved/Ended
    // on one that is not are ignored.
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void QueueKey(KeyCode key, bool down);
    // Makes the queued events this frame's state (the input system calls it each frame).
    static void BeginFrame();
    // Forgets every touch, key and queued event.
    static void Reset();
};

}  // namespace engine
