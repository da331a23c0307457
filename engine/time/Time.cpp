/*
 * Advances scaled and unscaled game time by each frame's delta, while real time comes from the
 * steady clock or, in manual mode, from a counter moved by hand.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point g_start = Clock::now();
bool g_manual = false;
double g_manualReal = 0;
}  // namespace

float Time::realtimeSinceStartup() {
    if (g_manual) return static_cast<float>(g_manualReal);
    return std::chrono::duration<float>(Clock::now() - g_start).count();
}

void Time::BeginFrame(float unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    // The cap applies before the scale: a 1 s stall at scale 2 moves game time by about 0.667 s,
    // while unscaled time moves the full second.
    deltaTime_ = std::min(unscaledDt, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::SetManualRealtime(bool manual) {
    // Manual time starts from the current reading, so taking over causes no jump; a repeated call
    // keeps the counter as it is.
    if (manual && !g_manual) g_manualReal = realtimeSinceStartup();
    g_manual = manual;
}

void Time::AdvanceRealtime(double seconds) {
    if (g_manual) g_manualReal += seconds;
}

void Time::Reset() {
    deltaTime_ = time_ = unscaledDeltaTime_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    g_manualReal = 0;
    g_start = Clock::now();
}

}  // namespace engine
