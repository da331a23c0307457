#pragma once
// Scripted input for tests: taps, press-and-holds, drags along a path and key presses, on a
// screen point or on an object given by its path (GameObject::Find) or pointer. An object's
// point is the centre of its rectangle on screen, taken when the gesture is queued.
//
// Gestures queue up and play one after another through the ordinary input path (Input, then the
// event system), one step per frame at the start of the frame:
//   Tap:          frame 1 finger down, frame 2 finger up;
//   PressAndHold: finger down, held until `seconds` of unscaled time have passed, up;
//   Drag:         finger down at the first point, `framesPerSegment` moves along each segment
//                 of the path, finger up at the last point (in the frame after the last move);
//   PressKey:     frame 1 key down, frame 2 key up.
// Step the engine (Engine::Step) to play them, or call RunUntilIdle. A target that cannot be
// found (no such object, no rectangle, no canvas) is logged and the call returns false with
// nothing queued.
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

class TestInput {
public:
    static bool Tap(std::string_view path);
    static bool Tap(const GameObject* target);
    static void TapAt(Vector2 screenPoint);

    static bool PressAndHold(std::string_view path, float seconds);
    static bool PressAndHold(const GameObject* target, float seconds);
    static void PressAndHoldAt(Vector2 screenPoint, float seconds);

    // From the centre of `from` to the centre of `to`.
    static bool Drag(std::string_view fromPath, std::string_view toPath, int framesPerSegment = 8);
    static bool Drag(const GameObject* from, const GameObject* to, int framesPerSegment = 8);
    // Along screen points (at least one).
    static void DragAlong(const std::vector<Vector2>& path, int framesPerSegment = 8);

    static void PressKey(KeyCode key);
    // The back key.
    static void PressBack() { PressKey(KeyCode::Escape); }

    // The screen point of an object's centre; false when it has no rectangle on a canvas (or,
    // for a plain object, there is no main camera).
    static bool ScreenPointOf(const GameObject* target, Vector2& screenPoint);

    // Whether gestures are still playing or queued.
    static bool busy();
    // Steps the engine by `dt` until every queued gesture has played (at most maxFrames frames);
    // returns the frames stepped.
    static int RunUntilIdle(float dt = 1.0f / 60.0f, int maxFrames = 3600);
    // Drops queued gestures; a finger or key that is down is released in the next frame.
    static void Clear();

    // Plays this frame's step (a frame system of its own calls it, before Input::BeginFrame).
    static void Advance();
    // Forgets everything without releasing (tests' reset).
    static void Reset();
};

}  // namespace engine
