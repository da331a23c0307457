#pragma once
// The three clocks of a frame: scaled game time, unscaled time and real time since start.
// The frame driver advances them; tests step them exactly.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float time() { return time_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float unscaledTime() { return unscaledTime_; }
    static float realtimeSinceStartup();
    static float timeScale() { return timeScale_; }
    static void set_timeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static int frameCount() { return frameCount_; }
    // Deltas larger than this are clamped (a long stall does not make everything jump).
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void set_maximumDeltaTime(float m) { maximumDeltaTime_ = m; }

    // Driver side. BeginFrame advances scaled and unscaled time by dt.
    static void BeginFrame(float unscaledDt);
    // Real time runs on the steady clock unless a test takes it over (manual mode), in which
    // case only AdvanceRealtime moves it.
    static void SetManualRealtime(bool manual);
    static void AdvanceRealtime(double seconds);
    // Moves the clocks without a frame (tests that need one clock ahead of the others).
    static void AdvanceScaled(float seconds) { time_ += seconds; }
    static void AdvanceUnscaled(float seconds) { unscaledTime_ += seconds; }
    static void Reset();

private:
    static inline float deltaTime_ = 0, time_ = 0, unscaledDeltaTime_ = 0, unscaledTime_ = 0;
    static inline float timeScale_ = 1, maximumDeltaTime_ = 0.3333333f;
    static inline int frameCount_ = 0;
};

}  // namespace engine
