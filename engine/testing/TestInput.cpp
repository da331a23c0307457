/*
 * Turns scripted taps, holds, drags and key presses into events on Input, one step per frame. The
 * public calls reduce a target to a screen point, reject values that are not finite and put a
 * Gesture at the back of a queue. S() holds that queue and registers the frame system and the test
 * reset the first time it is called. Each frame Advance hands the front gesture to StepGesture,
 * which queues this frame's event and reports whether the gesture is over. The shared State also
 * records which finger and keys are down, so that Clear can release them.
 */
#include "engine/testing/TestInput.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "engine/base/PlatformLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Gestures play strictly one after another, so a single finger id serves them all.
constexpr int kFinger = 0;

// Tap and Hold use one point, Drag its whole path, Key none. The functions below fill it by
// aggregate initialisation, so kind and points must stay the first two members.
struct Gesture {
    enum class Kind { Tap, Hold, Drag, Key } kind;
    std::vector<Vector2> points;
    float seconds = 0;
    int framesPerSegment = 1;
    KeyCode key = KeyCode::None;
    // Progress
    int step = 0;
    // Set when the finger goes down, not when the gesture is queued, so time spent waiting behind
    // other gestures does not count towards a hold.
    float startTime = 0;
};

// The finger and key fields mirror what has been sent to Input as pressed but not yet released.
struct State {
    std::deque<Gesture> queue;
    bool fingerDown = false;
    Vector2 fingerAt;
    std::vector<KeyCode> keysDown;
};
State& S() {
    // The lambda runs once, on the first call. The State is never deleted, so the registered
    // callbacks can still use it during shutdown.
    static auto* s = [] {
        // Gestures play before the input state reads its queue (order -50, see UiSystem.h).
        Engine::AddSystem(FramePhase::EarlyUpdate, [] { TestInput::Advance(); }, -60);
        Engine::AddTestReset([] { TestInput::Reset(); });
        return new State();
    }();
    return *s;
}

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// On success out is non-null; on failure it is null and the path has been logged, so callers only
// need to pass the false on.
bool Resolve(std::string_view path, const GameObject*& out) {
    out = GameObject::Find(path);
    if (!out) {
        PlatformLog::Error("TestInput: no active object at '" + std::string(path) + "'");
        return false;
    }
    return true;
}

bool PointOf(const GameObject* target, Vector2& p, const char* what) {
    if (!TestInput::ScreenPointOf(target, p)) {
        PlatformLog::Error(std::string("TestInput: ") + what + " has no point on screen" +
                           (target ? " ('" + target->name() + "')" : std::string()));
        return false;
    }
    return true;
}

void Push(Gesture g) {
    UiModule::Install();
    S().queue.push_back(std::move(g));
}

// One frame of the gesture at the front; true when it is finished.
bool StepGesture(State& s, Gesture& g) {
    // In each case step 0 sends the press and returns, which puts the release in a later frame
    // than the press.
    switch (g.kind) {
        case Gesture::Kind::Tap:
            if (g.step == 0) {
                Input::QueueTouch(kFinger, TouchPhase::Began, g.points[0]);
                s.fingerDown = true;
                s.fingerAt = g.points[0];
                g.step = 1;
                return false;
            }
            Input::QueueTouch(kFinger, TouchPhase::Ended, g.points[0]);
            s.fingerDown = false;
            return true;
        case Gesture::Kind::Hold:
            if (g.step == 0) {
                Input::QueueTouch(kFinger, TouchPhase::Began, g.points[0]);
                s.fingerDown = true;
                s.fingerAt = g.points[0];
                g.startTime = Time::unscaledTime();
                g.step = 1;
                return false;
            }
            // The small tolerance stops float rounding in the time difference from costing an
            // extra frame. With seconds at 0 the finger lifts in the next frame.
            if (Time::unscaledTime() - g.startTime + 1e-5f < g.seconds) return false;
            Input::QueueTouch(kFinger, TouchPhase::Ended, g.points[0]);
            s.fingerDown = false;
            return true;
        case Gesture::Kind::Drag: {
            if (g.step == 0) {
                Input::QueueTouch(kFinger, TouchPhase::Began, g.points[0]);
                s.fingerDown = true;
                s.fingerAt = g.points[0];
                g.step = 1;
                return false;
            }
            // With 3 points and 4 frames per segment there are 2 segments and 8 moves. Step 4
            // gives k 3, seg 0, f 1, landing exactly on the middle point; step 5 gives k 4, seg 1,
            // f 0.25. Step 9 lifts the finger. A single point gives no moves, so the drag plays
            // like a tap.
            const int segments = static_cast<int>(g.points.size()) - 1;
            const int moves = segments * g.framesPerSegment;
            if (g.step <= moves) {
                const int k = g.step - 1;
                const int seg = k / g.framesPerSegment;
                const float f = static_cast<float>(k % g.framesPerSegment + 1) / static_cast<float>(g.framesPerSegment);
                const Vector2 p = Vector2::LerpUnclamped(g.points[static_cast<std::size_t>(seg)],
                                                         g.points[static_cast<std::size_t>(seg) + 1], f);
                Input::QueueTouch(kFinger, TouchPhase::Moved, p);
                // Kept current on every move so that Clear lifts the finger where the drag has got
                // to, not where it began.
                s.fingerAt = p;
                ++g.step;
                return false;
            }
            Input::QueueTouch(kFinger, TouchPhase::Ended, g.points.back());
            s.fingerDown = false;
            return true;
        }
        case Gesture::Kind::Key:
            if (g.step == 0) {
                Input::QueueKey(g.key, true);
                s.keysDown.push_back(g.key);
                g.step = 1;
                return false;
            }
            Input::QueueKey(g.key, false);
            s.keysDown.erase(std::remove(s.keysDown.begin(), s.keysDown.end(), g.key), s.keysDown.end());
            return true;
    }
    return true;
}
}  // namespace

bool TestInput::ScreenPointOf(const GameObject* target, Vector2& p) {
    p = {};
    if (!target || target->destroyed()) return false;
    UiSystem::Refresh();
    if (auto* rt = dynamic_cast<RectTransform*>(target->transform())) {
        const Canvas* canvas = nullptr;
        // Takes the nearest active canvas, starting with the object itself and going up through
        // its parents; disabled canvases are passed over.
        for (Transform* t = rt; t && !canvas; t = t->parent())
            for (auto* c : t->gameObject()->GetComponents<Canvas>())
                if (c->isActiveAndEnabled()) { canvas = c; break; }
        if (!canvas) return false;
        const Vector3 world = rt->TransformPoint(rt->rect().center());
        p = RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), world);
        return Finite(p);
    }
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector3 s = cam->WorldToScreenPoint(target->transform()->position());
    p = {s.x, s.y};
    return Finite(p);
}

bool TestInput::Tap(std::string_view path) {
    const GameObject* go;
    // go is uninitialised until Resolve assigns it, so Resolve has to stay the left operand.
    return Resolve(path, go) && Tap(go);
}

bool TestInput::Tap(const GameObject* target) {
    Vector2 p;
    if (!PointOf(target, p, "the tap target")) return false;
    TapAt(p);
    return true;
}

void TestInput::TapAt(Vector2 p) {
    if (!Finite(p)) {
        PlatformLog::Error("TestInput: a tap position that is not a number was ignored");
        return;
    }
    Push({Gesture::Kind::Tap, {p}});
}

bool TestInput::PressAndHold(std::string_view path, float seconds) {
    const GameObject* go;
    return Resolve(path, go) && PressAndHold(go, seconds);
}

bool TestInput::PressAndHold(const GameObject* target, float seconds) {
    Vector2 p;
    if (!PointOf(target, p, "the hold target")) return false;
    PressAndHoldAt(p, seconds);
    return true;
}

void TestInput::PressAndHoldAt(Vector2 p, float seconds) {
    // The time is checked too, because a hold of infinite length would never reach its release and
    // would block the queue behind it.
    if (!Finite(p) || !std::isfinite(seconds)) {
        PlatformLog::Error("TestInput: a hold with a position or time that is not a number was ignored");
        return;
    }
    Gesture g{Gesture::Kind::Hold, {p}};
    g.seconds = std::max(0.0f, seconds);
    Push(std::move(g));
}

bool TestInput::Drag(std::string_view fromPath, std::string_view toPath, int framesPerSegment) {
    const GameObject *from, *to;
    // Both ends are resolved before anything is queued; if the first fails, the second is not
    // looked up or logged.
    return Resolve(fromPath, from) && Resolve(toPath, to) && Drag(from, to, framesPerSegment);
}

bool TestInput::Drag(const GameObject* from, const GameObject* to, int framesPerSegment) {
    Vector2 a, b;
    if (!PointOf(from, a, "the dragged object") || !PointOf(to, b, "the drop target")) return false;
    DragAlong({a, b}, framesPerSegment);
    return true;
}

void TestInput::DragAlong(const std::vector<Vector2>& path, int framesPerSegment) {
    if (path.empty()) {
        PlatformLog::Error("TestInput: a drag needs at least one point");
        return;
    }
    // One bad point drops the whole drag, not just that point.
    for (const Vector2& p : path)
        if (!Finite(p)) {
            PlatformLog::Error("TestInput: a drag point that is not a number was ignored");
            return;
        }
    Gesture g{Gesture::Kind::Drag, path};
    // StepGesture divides by this value, so it must be at least 1.
    g.framesPerSegment = std::max(1, framesPerSegment);
    Push(std::move(g));
}

void TestInput::PressKey(KeyCode key) {
    if (key == KeyCode::None) return;
    Gesture g{Gesture::Kind::Key, {}};
    g.key = key;
    Push(std::move(g));
}

// A gesture stays at the front of the queue until its last step, so this covers the one being
// played as well.
bool TestInput::busy() { return !S().queue.empty(); }

// A return value equal to maxFrames can mean that gestures are still left; busy() tells the two
// cases apart.
int TestInput::RunUntilIdle(float dt, int maxFrames) {
    int n = 0;
    while (busy() && n < maxFrames) {
        Engine::Step(dt);
        ++n;
    }
    return n;
}

void TestInput::Clear() {
    State& s = S();
    s.queue.clear();
    if (s.fingerDown) {
        Input::QueueTouch(kFinger, TouchPhase::Ended, s.fingerAt);
        s.fingerDown = false;
    }
    for (KeyCode k : s.keysDown) Input::QueueKey(k, false);
    s.keysDown.clear();
}

void TestInput::Advance() {
    State& s = S();
    if (s.queue.empty()) return;
    // The next gesture starts in the following frame at the earliest, so two queued taps take four
    // frames.
    if (StepGesture(s, s.queue.front())) s.queue.pop_front();
}

// Only the contents are replaced. The registrations made in S() stay in place and are not
// repeated.
void TestInput::Reset() { S() = State(); }

}  // namespace engine
