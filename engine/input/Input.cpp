/*
 * Backend calls only append to two queues, and BeginFrame turns those queues into the touch and
 * key state that the getters read. Between two BeginFrame calls the getters therefore give the
 * same answers, however many events arrive, unless Reset clears everything. An event that must
 * wait goes back into its queue in its original order. Nothing here takes a lock, so queueing,
 * BeginFrame and the getters have to run on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <string>

#include "engine/base/Application.h"
#include "engine/base/PlatformLog.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
struct TouchEvent {
    int finger;
    TouchPhase phase;
    Vector2 position;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};

// The queues hold input not yet applied; the other members are the current frame's result. A key
// in down is also in held, while a key in up has already left held.
struct State {
    std::vector<Touch> touches;
    std::deque<TouchEvent> touchQueue;
    std::deque<KeyEvent> keyQueue;
    std::set<int> held, down, up;
    Vector2 lastPrimary;
    int primaryFinger = -1;         // the finger the mouse functions follow
    bool primaryDown = false, primaryUp = false;
};
// The state is created at first use, together with its test reset, and never deleted, so it can
// still be reached while other static objects are destroyed.
State& S() {
    static auto* s = [] {
        Engine::AddTestReset([] { Input::Reset(); });
        return new State();
    }();
    return *s;
}

// The pointer goes into the touches vector, so adding, erasing or sorting touches makes it stale.
Touch* FindTouch(State& s, int finger) {
    for (auto& t : s.touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// An out-of-range result reads as finger 0 in phase Began, so check the index against touchCount()
// first.
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        PlatformLog::Error("Input.GetTouch: index " + std::to_string(index) + " out of bounds");
        return {};
    }
    return t[static_cast<std::size_t>(index)];
}

// This is the live list, which the next BeginFrame rewrites; copy it to keep a frame's touches.
const std::vector<Touch>& Input::touches() { return S().touches; }

Vector3 Input::mousePosition() {
    const Vector2 p = S().lastPrimary;
    return {p.x, p.y, 0};
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().primaryDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().primaryUp; }
// In the release frame the finger is still listed as Ended or Canceled, so this is already false
// while GetMouseButtonUp(0) is true.
bool Input::GetMouseButton(int button) {
    if (button != 0) return false;
    State& s = S();
    if (s.primaryFinger < 0) return false;
    const Touch* t = FindTouch(s, s.primaryFinger);
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::GetKeyDown(KeyCode k) { return S().down.count(static_cast<int>(k)) != 0; }
bool Input::GetKey(KeyCode k) { return S().held.count(static_cast<int>(k)) != 0; }
bool Input::GetKeyUp(KeyCode k) { return S().up.count(static_cast<int>(k)) != 0; }
bool Input::anyKey() { return !S().held.empty(); }
bool Input::anyKeyDown() { return !S().down.empty(); }

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    if (phase == TouchPhase::Stationary) return;
    // One such value would carry over into later deltas, because each delta is taken from the
    // stored position.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        PlatformLog::Error("Input: a touch position that is not a number was ignored");
        return;
    }
    S().touchQueue.push_back({fingerId, phase, position});
}

void Input::QueueKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    S().keyQueue.push_back({key, down});
}

void Input::BeginFrame() {
    State& s = S();
    const float dt = Time::unscaledDeltaTime();
    // Last frame's releases are gone; everything else stands still until it moves.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = dt;
    }
    s.primaryDown = s.primaryUp = false;
    // This must follow the erase above: the primary finger is kept through its release frame and
    // let go one frame later. A finger that is already down does not take its place; only a new
    // press does.
    if (s.primaryFinger >= 0 && !FindTouch(s, s.primaryFinger)) s.primaryFinger = -1;

    std::set<int> settled;  // fingers that pressed or released this frame
    std::deque<TouchEvent> later;
    while (!s.touchQueue.empty()) {
        const TouchEvent e = s.touchQueue.front();
        s.touchQueue.pop_front();
        if (settled.count(e.finger)) {
            later.push_back(e);
            continue;
        }
        Touch* t = FindTouch(s, e.finger);
        switch (e.phase) {
            case TouchPhase::Began: {
                if (t) break;  // already down
                // A refused press is dropped, not postponed, so that finger's later moves and
                // release find no touch and are ignored too.
                if (!Application::multiTouchEnabled && !s.touches.empty()) break;
                Touch n;
                n.fingerId = e.finger;
                n.position = e.position;
                n.deltaTime = dt;
                n.phase = TouchPhase::Began;
                s.touches.push_back(n);
                settled.insert(e.finger);
                if (s.primaryFinger < 0) {
                    s.primaryFinger = e.finger;
                    s.primaryDown = true;
                }
                break;
            }
            case TouchPhase::Moved:
                if (!t) break;
                // Deltas add up over the frame: from x = 10, moves to 13 and 18 and a release at
                // 20 give 3 + 5 + 2 = 10.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!t) break;
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = e.phase;
                settled.insert(e.finger);
                if (e.finger == s.primaryFinger) s.primaryUp = true;
                break;
            case TouchPhase::Stationary: break;
        }
    }
    s.touchQueue.swap(later);
    // Sorting by finger id makes the GetTouch order independent of the order of presses.
    std::sort(s.touches.begin(), s.touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    if (s.primaryFinger >= 0)
        if (const Touch* t = FindTouch(s, s.primaryFinger)) s.lastPrimary = t->position;

    s.down.clear();
    s.up.clear();
    std::set<int> keySettled;
    std::deque<KeyEvent> laterKeys;
    while (!s.keyQueue.empty()) {
        const KeyEvent e = s.keyQueue.front();
        s.keyQueue.pop_front();
        const int k = static_cast<int>(e.key);
        if (keySettled.count(k)) {
            laterKeys.push_back(e);
            continue;
        }
        // A repeated down for a held key matches neither branch and does not settle the key, so a
        // release behind it still counts this frame. Down, up, down queued together take three
        // frames: pressed, released, pressed.
        if (e.down && !s.held.count(k)) {
            s.held.insert(k);
            s.down.insert(k);
            keySettled.insert(k);
        } else if (!e.down && s.held.count(k)) {
            s.held.erase(k);
            s.up.insert(k);
            keySettled.insert(k);
        }
    }
    s.keyQueue.swap(laterKeys);
}

void Input::Reset() {
    State& s = S();
    s = State();
}

}  // namespace engine
