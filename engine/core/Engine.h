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
// delta.
#include <functional>
#include <string>
#include <string>
#include <vector>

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
    // Seconds until the next tween event, timed coroutine wait or invoke is due (0 when something
    // waits for the next frame, infinity when nothing waits): a headless run steps by this instead
    // of frame by frame.
    static double NextDueIn();
    // Steps `frames` frames of `dt` each.
    static void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Steps frames of `dt` until `seconds` of unscaled time have passed.
    static void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    // The real loop: paces at Application::targetFrameRate (0 or less: unpaced) until a quit is
    // requested (Application::Quit) or `maxFrames` frames have run (0 = no limit). Delivers the
    // quit notification before returning.
    static void Run(int maxFrames = 0);

    // Start-up of the engine's own services: the engine's component types, the per-frame
    // completions of resource loads and web requests, and templates read from the packaged
    // resources. Safe to call more than once.
    static void Init();
    // Writes what must survive the process (player preferences).
    static void Shutdown();

    // Command-line options the engine understands: --data-dir DIR (persistent data folder),
    // --assets-dir DIR (packaged data folder), --frames N (stop after N frames). Unknown
    // arguments are left for the caller. Returns false (with a message) on a malformed option.
    struct Options {
        int frames = 0;
        std::vector<std::string> rest;
    };
    static bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);

    // Application notifications, delivered to every enabled, active behaviour.
    static void SendFocus(bool focus);
    static void SendPause(bool paused);
    static void SendQuit();

    // Tests: back to an empty scene, fresh clocks (manual real time), no tweens and no pending
    // input. Registered systems stay.
    static void ResetForTests();
};

}  // namespace engine
