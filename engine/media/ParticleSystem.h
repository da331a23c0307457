#pragma once
// A particle system reduced to its timing: no particles are simulated, but when the system
// emits and how long what it emitted would live are followed exactly, so effects can wait for
// "the particles have died out" as they would on screen.
//
// Timing, in the system's own time (the frame time times main.simulationSpeed; scaled, or
// unscaled with main.useUnscaledTime), advanced in Update while the component is enabled and
// its object active:
//  - Play starts the timeline at 0. After main.startDelay the system emits, for main.duration
//    seconds, or cycle after cycle while main.loop is set; turning loop off lets the current
//    cycle finish. A prewarmed looping system starts as if one cycle had already run: without
//    the delay, with particles alive from the first moment.
//  - Emission happens only while emission.enabled; each particle lives main.startLifetime.
//  - IsAlive: particles are still alive, or the system is playing with emission on and will
//    emit more. isPlaying: from Play until Stop, or, without looping, until the last cycle has
//    ended and its particles have died (then the system stops by itself). A looping system
//    keeps playing with emission off. isEmitting: emitting right now.
//  - Stop ends the timeline; particles already out keep living unless the stop clears them.
//    Play on a playing system changes nothing. Play, Stop, Clear and IsAlive reach the
//    systems of active child objects too unless told otherwise.
//  - Enabling the component plays it when main.playOnAwake is set; disabling it (or
//    deactivating the object) stops it and clears its particles.
// Durations are at least 0.05 s.
//
// The draw order and material live on the ParticleSystemRenderer beside it (renderer()).
// Template properties: "duration", "loop", "prewarm", "startDelay", "startLifetime",
// "playOnAwake", "simulationSpeed", "useUnscaledTime", "emission": true/false.
#include "engine/core/Component.h"

namespace engine {

class ParticleSystemRenderer;

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Behaviour {
    ENGINE_COMPONENT(ParticleSystem)
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool prewarm = false;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        bool playOnAwake = true;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
    };
    struct EmissionModule {
        bool enabled = true;
    };
    MainModule main;
    EmissionModule emission;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the particles that are out (the timeline goes on).
    void Clear(bool withChildren = true);
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    bool isStopped() const { return !playing_ && !IsAlive(false); }
    // Seconds since Play (0 when not playing).
    float time() const { return playing_ ? static_cast<float>(t_) : 0.0f; }

    // The renderer on the same object, if any.
    ParticleSystemRenderer* renderer() const;

    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void PlaySelf();
    double Duration() const;
    double CycleEnd(double t) const;  // end of the cycle running at system time t

    bool playing_ = false;
    double t_ = 0;             // timeline since Play
    double delay_ = 0;         // the start delay of this run
    double finishAt_ = 0;      // timeline time at which emission ends (infinite while looping)
    double clock_ = 0;         // the system's own clock; never resets, particles age on it
    double particlesEnd_ = 0;  // clock time at which the last particle out dies
};

}  // namespace engine
