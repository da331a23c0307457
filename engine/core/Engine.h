#pragma once
// The frame driver. One frame, in order:
//   1. clocks advance (Time::BeginFrame)
//   2. systems of phase EarlyUpdate (input, resource and web completions, ...)
//   3. Start of newly enabled behaviours, then Update
//   4. coroutines and scaled-time Invoke calls; systems of phase PostUpdate (tweens, ...)
//   5. LateUpdate; systems of phase PreRender (layout, draw list); systems of phase Render
//   6. coroutines waiting for the end of the frame; systems of phase EndOfFrame
//   7. delayed and deferred destruction
// The real loop paces frames at Application's target frame rate; tests call Step with a fixed
// delta. The driver knows nothing of the modules it runs: they register their systems (and
// their test resets) themselves. Start-up, which wires the engine's modules together, is
// engine/platform/Startup.h.
#include <functional>

namespace engine {

enum class FramePhase { EarlyUpdate, PostUpdate, PreRender, Render, EndOfFrame };

class Engine {
public:
    using System = std::function<void()>;

    // Registers a per-frame step; within a phase, lower `order` runs first, then by
    // registration. Returns an id for RemoveSystem.
    static int AddSystem(FramePhase phase, System fn, int order = 0);
    static void RemoveSystem(int id);

    // One frame with the given unscaled delta (seconds). In manual-real-time mode (tests) real
    // time advances by the same delta.
    static void Step(float dt);
    // Steps `frames` frames of `dt` each.
    static void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Steps frames of `dt` until `seconds` of unscaled time have passed.
    static void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    // The real loop: paces at Application::targetFrameRate (0 or less: unpaced) until a quit is
    // requested (Application::Quit) or `maxFrames` frames have run (0 = no limit). Delivers the
    // quit notification before returning.
    static void Run(int maxFrames = 0);

    // Application notifications, delivered to every enabled, active behaviour.
    static void SendFocus(bool focus);
    static void SendPause(bool paused);
    static void SendQuit();

    // Tests: runs every registered test reset (in registration order), then empties the scene,
    // gives fresh clocks (manual real time) and clears a quit request. Registered systems stay.
    static void ResetForTests();
    // A module with state of its own (tweens, input, the UI caches) registers how to forget it,
    // once, so that ResetForTests covers it without the driver knowing the module.
    static void AddTestReset(std::function<void()> reset);
};

}  // namespace engine
