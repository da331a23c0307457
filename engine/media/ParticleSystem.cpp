/*
 * Follows particle timing on two time lines instead of simulating particles. t_ restarts with each
 * run and is compared with delay_ and finishAt_ to tell when emission happens, while clock_ only
 * moves forward and is compared with particlesEnd_ to tell whether something emitted is still
 * alive. Update advances both and pushes particlesEnd_ forward while the system emits; the queries
 * just compare these numbers.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/media/Renderer.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
// Also keeps the division in CycleEnd away from zero.
constexpr double kMinDuration = 0.05;
}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(this);
        return;
    }
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(false)) f(ps);
    // An inactive object's own system is still the one asked.
    if (!gameObject()->activeInHierarchy()) f(this);
}

double ParticleSystem::Duration() const { return std::max<double>(main.duration, kMinDuration); }

// With a delay of 1 and a duration of 2, t = 4 gives floor(3 / 2) + 1 = 2 cycles, so the end is 5.
// A t exactly on a boundary, such as 3, belongs to the cycle that starts there and also gives 5.
double ParticleSystem::CycleEnd(double t) const {
    const double d = Duration();
    if (t < delay_) return delay_ + d;
    return delay_ + (std::floor((t - delay_) / d) + 1) * d;
}

void ParticleSystem::PlaySelf() {
    if (playing_) return;
    playing_ = true;
    t_ = 0;
    const bool prewarmed = main.loop && main.prewarm;
    delay_ = prewarmed ? 0.0 : std::max(0.0f, main.startDelay);
    finishAt_ = main.loop ? kForever : delay_ + Duration();
    // The max keeps particles of an earlier run that outlive the prewarmed ones.
    if (prewarmed && emission.enabled)
        particlesEnd_ = std::max(particlesEnd_, clock_ + std::max(0.0f, main.startLifetime));
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem* ps) { ps->PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem* ps) {
        ps->playing_ = false;
        ps->t_ = 0;
        // Particles count as alive only while clock_ < particlesEnd_, so making the two equal
        // leaves none.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particlesEnd_ = ps->clock_;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem* ps) { ps->particlesEnd_ = ps->clock_; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto self = [](const ParticleSystem* ps) {
        if (ps->clock_ < ps->particlesEnd_) return true;
        // There is no test against delay_, so a system still waiting out its start delay already
        // counts as alive.
        return ps->playing_ && ps->emission.enabled && ps->t_ < ps->finishAt_;
    };
    if (self(this)) return true;
    if (!withChildren || !gameObject()) return false;
    for (const ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(false))
        if (self(ps)) return true;
    return false;
}

bool ParticleSystem::isEmitting() const {
    return playing_ && emission.enabled && t_ >= delay_ && t_ < finishAt_;
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return gameObject() ? gameObject()->GetComponent<ParticleSystemRenderer>() : nullptr;
}

// Plays this system alone.
void ParticleSystem::OnEnable() {
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    t_ = 0;
    particlesEnd_ = clock_;
}

void ParticleSystem::Update() {
    const float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative simulation speed counts as 0, so neither time line ever runs backwards.
    const double d = std::max(0.0, static_cast<double>(dt) * std::max(0.0f, main.simulationSpeed));
    if (playing_) {
        // The loop flag may have changed since the last frame.
        if (!main.loop && finishAt_ == kForever) finishAt_ = CycleEnd(t_);
        else if (main.loop && finishAt_ != kForever && t_ < finishAt_) finishAt_ = kForever;
        // Only the part of this frame between the delay and the end of emission emits. With no
        // delay, finishAt_ = 1, t_ = 0.9 and d = 0.25, emission stops 0.1 into the frame, so with
        // a lifetime of 5 the last particle dies at clock_ + 5.1. This needs t_ and clock_ as they
        // were before the frame, so both advance afterwards.
        const double from = std::max(t_, delay_);
        const double to = std::min(t_ + d, finishAt_);
        if (emission.enabled && to > from)
            particlesEnd_ = std::max(particlesEnd_, clock_ + (to - t_) + std::max(0.0f, main.startLifetime));
        t_ += d;
    }
    clock_ += d;
    // t_ runs on past finishAt_ while the last particles die. A looping system never gets here,
    // because its finishAt_ is infinite.
    if (playing_ && t_ >= finishAt_ && clock_ >= particlesEnd_) {
        playing_ = false;  // a finished system stops by itself
        t_ = 0;
    }
}

// A missing key keeps the current value; a value of the wrong type makes the JSON library throw.
void ParticleSystem::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    main.duration = p.value("duration", main.duration);
    main.loop = p.value("loop", main.loop);
    main.prewarm = p.value("prewarm", main.prewarm);
    main.startDelay = p.value("startDelay", main.startDelay);
    main.startLifetime = p.value("startLifetime", main.startLifetime);
    main.playOnAwake = p.value("playOnAwake", main.playOnAwake);
    main.simulationSpeed = p.value("simulationSpeed", main.simulationSpeed);
    main.useUnscaledTime = p.value("useUnscaledTime", main.useUnscaledTime);
    emission.enabled = p.value("emission", emission.enabled);
}

void ParticleSystem::WriteProperties(nlohmann::json& p) const {
    p["duration"] = main.duration;
    p["loop"] = main.loop;
    p["prewarm"] = main.prewarm;
    p["startDelay"] = main.startDelay;
    p["startLifetime"] = main.startLifetime;
    p["playOnAwake"] = main.playOnAwake;
    p["simulationSpeed"] = main.simulationSpeed;
    p["useUnscaledTime"] = main.useUnscaledTime;
    p["emission"] = emission.enabled;
}

}  // namespace engine
