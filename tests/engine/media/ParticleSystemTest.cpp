/*
 * Steps particle systems through delay, emission and the life of the last particles, and checks at
 * which frame each phase ends. The tests set the timing in main, start the system by Play or by
 * enabling its object, and then compare isPlaying, isEmitting and IsAlive with hand-computed
 * times. Calls on a parent reach its children unless false is passed, which the stop test uses to
 * tell the two apart. The fixture resets the engine around each test and restores the time scale
 * that one of them changes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/media/MediaComponents.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
// The durations, delays and lifetimes set below are multiples of this binary fraction, so frames
// land exactly on the boundaries.
constexpr float kFrame = 0.25f;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        RegisterMediaComponents();
    }
    void TearDown() override {
        Time::set_timeScale(1);
        Engine::ResetForTests();
    }
    // A system that does not start by itself.
    static ParticleSystem* Make(float duration, bool loop, float delay, float lifetime, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("fx", parent);
        go->SetActive(false);  // set up before it is enabled, as a template would be
        auto* ps = go->AddComponent<ParticleSystem>();
        // playOnAwake is on by default, so on an active object the system would already have
        // started during AddComponent, before this line.
        ps->main.playOnAwake = false;
        ps->main.duration = duration;
        ps->main.loop = loop;
        ps->main.startDelay = delay;
        ps->main.startLifetime = lifetime;
        go->SetActive(true);
        return ps;
    }
    // The three flags differ: during the delay a system plays and counts as alive without
    // emitting, and after emission ends it goes on playing until the last particle dies.
    struct Sample {
        bool playing, emitting, alive;
    };
    static Sample At(const ParticleSystem* ps) { return {ps->isPlaying(), ps->isEmitting(), ps->IsAlive()}; }
};
}  // namespace

TEST_F(ParticleSystemTest, AOneShotLivesForDelayPlusDurationPlusLifetimeAndThenStopsItself) {
    ParticleSystem* ps = Make(1.0f, false, 0.5f, 2.0f);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    // Frame by frame (after the frame's update): delay until 0.5, emitting until 1.5, the
    // last particles die at 3.5.
    const struct { float t; bool playing, emitting, alive; } timeline[] = {
        {0.25f, true, false, true}, {0.5f, true, true, true},  {1.25f, true, true, true},
        {1.5f, true, false, true},  {3.25f, true, false, true}, {3.5f, false, false, false},
    };
    // Rows must be in rising time, since the clock is only stepped forward. Play was called at
    // time 0, so the row times are also times since the start.
    for (const auto& row : timeline) {
        while (Time::time() < row.t) Engine::Step(kFrame);
        const Sample s = At(ps);
        EXPECT_EQ(s.playing, row.playing) << "at " << row.t;
        EXPECT_EQ(s.emitting, row.emitting) << "at " << row.t;
        EXPECT_EQ(s.alive, row.alive) << "at " << row.t;
    }
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, TurningLoopOffLetsTheCurrentCycleFinish) {
    ParticleSystem* ps = Make(1.0f, true, 0.0f, 0.5f);
    ps->Play();
    Engine::StepFrames(9, kFrame);  // 2.25 s: third cycle
    EXPECT_TRUE(ps->isPlaying());
    // The setting is read while the system runs: the third one-second cycle still emits until 3.0,
    // and its last particles, living 0.5 s, go at 3.5.
    ps->main.loop = false;
    Engine::Step(kFrame);  // 2.5
    EXPECT_TRUE(ps->isEmitting());
    Engine::Step(kFrame);  // 2.75
    Engine::Step(kFrame);  // 3.0: the cycle ends
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Engine::Step(kFrame);  // 3.25
    EXPECT_TRUE(ps->IsAlive());
    Engine::Step(kFrame);  // 3.5: last particles gone
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingWithEmissionOffKeepsPlayingButDiesOutAndPrewarmSkipsTheDelay) {
    // The gradual end of a pooled effect: emission off, the system keeps "playing".
    ParticleSystem* looping = Make(1.0f, true, 0.0f, 0.5f);
    ParticleSystem* prewarmed = Make(1.0f, true, 2.0f, 0.5f);
    prewarmed->main.prewarm = true;
    looping->Play();
    prewarmed->Play();
    EXPECT_TRUE(prewarmed->isEmitting()) << "no delay for a prewarmed system";
    EXPECT_TRUE(prewarmed->IsAlive());
    Engine::StepFrames(2, kFrame);
    // The last emission is at 0.5 s and particles live 0.5 s, so both systems are empty at 1.0.
    // Had the two-second delay counted, the prewarmed one would still be waiting then.
    looping->emission.enabled = false;
    prewarmed->emission.enabled = false;
    Engine::Step(kFrame);
    EXPECT_TRUE(looping->IsAlive()) << "particles of the last emitting frame live 0.5 s";
    Engine::Step(kFrame);
    EXPECT_FALSE(looping->IsAlive());
    EXPECT_FALSE(prewarmed->IsAlive());
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_FALSE(looping->isEmitting());

    // Emission back on: particles again, and Play on a playing system changes nothing.
    looping->emission.enabled = true;
    const float t = looping->time();
    looping->Play();
    EXPECT_FLOAT_EQ(looping->time(), t);
    // True at once, with no frame in between: a playing system that may emit counts as alive.
    EXPECT_TRUE(looping->IsAlive());
}

TEST_F(ParticleSystemTest, StopKeepsParticlesUnlessClearedAndReachesChildren) {
    ParticleSystem* root = Make(2.0f, true, 0.0f, 1.0f);
    ParticleSystem* child = Make(2.0f, false, 0.5f, 1.0f, root->transform());
    root->Play();
    EXPECT_TRUE(child->isPlaying()) << "Play reaches the children";
    Engine::StepFrames(4, kFrame);  // 1.0
    root->Stop();
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    EXPECT_TRUE(root->IsAlive(false));
    Engine::StepFrames(3, kFrame);  // 1.75
    EXPECT_TRUE(root->IsAlive(false));
    // The child began emitting at 0.5 and was stopped together with the root at 1.0, so its
    // one-second particles also end at 2.0.
    Engine::Step(kFrame);  // 2.0: a second after the stop
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_FALSE(root->IsAlive()) << "the child's particles died with the same timing";

    root->Play(false);
    EXPECT_FALSE(child->isPlaying()) << "only the system itself";
    child->Play(false);
    Engine::StepFrames(4, kFrame);
    root->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive()) << "its child still has particles";
    // Clear reaches the child and removes its particles but does not stop it, while Stop ends its
    // emission but would leave particles to live out their second. Both are needed before nothing
    // is alive.
    root->Clear();
    child->Stop();
    EXPECT_FALSE(root->IsAlive());
    EXPECT_TRUE(root->isStopped());
}

TEST_F(ParticleSystemTest, EnablingPlaysOnAwakeAndDisablingClears) {
    // A pooled effect: parked inactive, taken out again, restarts from the beginning.
    auto* ps = GameObject::Create("pooled")->AddComponent<ParticleSystem>();
    // AddComponent on an active object has already started the system, so these settings take
    // effect while it plays.
    ps->main.duration = 1.0f;
    ps->main.loop = false;
    ps->main.startLifetime = 1.0f;
    EXPECT_TRUE(ps->isPlaying()) << "playOnAwake";
    Engine::StepFrames(3, kFrame);
    ps->gameObject()->SetActive(false);
    EXPECT_FALSE(ps->IsAlive());
    // The two seconds spent inactive do not count: after re-enabling, one second of emission plus
    // one second of particle life ends on the eighth frame.
    Engine::StepFrames(8, kFrame);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    Engine::StepFrames(7, kFrame);
    EXPECT_TRUE(ps->IsAlive());
    Engine::Step(kFrame);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ClocksAndSimulationSpeed) {
    ParticleSystem* scaled = Make(1.0f, false, 0.0f, 0.0f);
    ParticleSystem* unscaled = Make(1.0f, false, 0.0f, 0.0f);
    unscaled->main.useUnscaledTime = true;
    ParticleSystem* fast = Make(1.0f, false, 0.0f, 0.0f);
    fast->main.simulationSpeed = 2.0f;
    scaled->Play();
    unscaled->Play();
    fast->Play();
    Time::set_timeScale(0.0f);
    // Four frames are one second of unscaled time and none of scaled time. Afterwards two frames
    // at speed 2 complete the fast system's second, while the scaled one is only at 0.5.
    Engine::StepFrames(4, kFrame);
    EXPECT_TRUE(scaled->isPlaying());
    EXPECT_FALSE(unscaled->isPlaying());
    Time::set_timeScale(1.0f);
    Engine::StepFrames(2, kFrame);
    EXPECT_FALSE(fast->isPlaying());
    EXPECT_TRUE(scaled->isPlaying());

    // A zero duration still makes a short cycle rather than dividing by zero.
    ParticleSystem* instant = Make(0.0f, true, 0.0f, 0.0f);
    instant->Play();
    Engine::StepFrames(2, kFrame);
    EXPECT_TRUE(instant->isPlaying());
    instant->main.loop = false;
    // With the loop off, one frame is enough to end the short cycle and, as particles have no
    // lifetime, the playing state too.
    Engine::Step(kFrame);
    EXPECT_FALSE(instant->isPlaying());
}

TEST_F(ParticleSystemTest, TemplatePropertiesAndTheRendererBeside) {
    auto asset = TemplateAsset::FromText(R"({"name": "VFX", "components": [
        {"type": "ParticleSystem", "props": {"duration": 0.5, "loop": false, "startDelay": 0.25,
                                             "startLifetime": 0.75, "prewarm": false, "emission": true}},
        {"type": "ParticleSystemRenderer", "props": {"sortingOrder": 12}}]})",
                                         "vfx");
    ASSERT_TRUE(asset);
    GameObject* go = Instantiate(*asset);
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps && ps->renderer());
    EXPECT_EQ(ps->renderer()->sortingOrder, 12);
    EXPECT_FLOAT_EQ(ps->main.startDelay, 0.25f);
    EXPECT_TRUE(ps->isPlaying());
    // Five frames reach only 1.25 s, so the sixth is the first at which nothing is left.
    Engine::StepFrames(5, kFrame);  // 0.25 + 0.5 + 0.75 = 1.5 s
    EXPECT_TRUE(ps->IsAlive());
    Engine::Step(kFrame);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(SerializeHierarchy(go)["components"][0]["props"]["startLifetime"], 0.75);
}
