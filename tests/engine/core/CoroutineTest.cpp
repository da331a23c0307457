/*
 * Drives coroutines by stepping the engine by hand and checks when each kind of wait resumes. A
 * routine runs up to its first wait inside StartCoroutine; later parts run during Engine::Step.
 * The routines report through pointers to the test's locals, which must outlive them. Engine state
 * is global, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
struct Host : MonoBehaviour {
    ENGINE_COMPONENT(Host)
};

// Each entry ends with the frame number, so the log shows both the order and the frame of every
// resumption.
Routine Steps(std::vector<std::string>* log) {
    log->push_back("a" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log->push_back("b" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(1.0f);
    log->push_back("c" + std::to_string(Time::frameCount()));
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner");
    co_await EndOfFrame();
    log->push_back("inner-end");
}

Routine Outer(std::vector<std::string>* log) {
    co_await Inner(log);
    log->push_back("outer");
}

Routine Realtime(bool* done) {
    co_await WaitForSecondsRealtime(0.5f);
    *done = true;
}

Routine Until(int* counter, bool* done) {
    co_await WaitUntil([counter] { return *counter >= 3; });
    *done = true;
}

// Never ends by itself, so ticks counts its runs until something outside stops it.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}
}  // namespace

class CoroutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the host is created; it also puts the frame count back to 0, which the
        // expected a0 relies on.
        Engine::ResetForTests();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override { Engine::ResetForTests(); }
    Host* host = nullptr;
};

TEST_F(CoroutineTest, FirstStepRunsInsideStartThenWaitsOnScaledTime) {
    std::vector<std::string> log;
    host->StartCoroutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    Engine::Step(0.1f);
    EXPECT_EQ(log.back(), "b1");
    Time::set_timeScale(0.5f);  // 1 s of game time now takes 2 s
    // Each step adds 0.05 s of game time. The wait began in frame 1, so after 19 more steps only
    // 0.95 s have passed; the 20th, frame 21, completes it.
    Engine::StepFrames(19, 0.1f);
    EXPECT_EQ(log.size(), 2u);
    Engine::Step(0.1f);
    EXPECT_EQ(log.back(), "c21");
}

TEST_F(CoroutineTest, NestedRoutineAndEndOfFrame) {
    std::vector<std::string> log;
    host->StartCoroutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    Engine::Step(0.016f);
    // The end-of-frame wait resumes within the same step, and the outer routine carries on at once
    // without costing another frame.
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner-end", "outer"}));
}

TEST_F(CoroutineTest, RealTimeIgnoresTheTimeScaleAndConditionsArePolled) {
    bool realDone = false, untilDone = false;
    int counter = 0;
    Time::set_timeScale(0);
    host->StartCoroutine(Realtime(&realDone));
    host->StartCoroutine(Until(&counter, &untilDone));
    // 20 steps of 0.02 s give 0.4 s of real time, short of 0.5 s; the extra 0.2 s below takes it
    // past.
    Engine::StepFrames(20, 0.02f);
    EXPECT_FALSE(realDone);
    Time::AdvanceRealtime(0.2);
    Engine::Step(0.0f);
    EXPECT_TRUE(realDone);
    counter = 3;
    // Changing the counter resumes nothing by itself; the condition is tested in the next step.
    EXPECT_FALSE(untilDone);
    Engine::Step(0.0f);
    EXPECT_TRUE(untilDone);
}

TEST_F(CoroutineTest, EndsSilentlyWithItsOwnerAndNeverStartsOnAnInactiveOne) {
    int ticks = 0;
    Coroutine c = host->StartCoroutine(Forever(&ticks));
    EXPECT_TRUE(c);
    Engine::StepFrames(3);
    // One run inside StartCoroutine plus one in each of three steps.
    EXPECT_EQ(ticks, 4);
    host->gameObject()->SetActive(false);
    Engine::StepFrames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(host->StartCoroutine(Forever(&ticks))) << "refused on an inactive owner";
    host->gameObject()->SetActive(true);
    Engine::StepFrames(3);
    EXPECT_EQ(ticks, 4) << "deactivation ended it for good";

    Coroutine d = host->StartCoroutine(Forever(&ticks));
    Engine::Step(0.016f);
    host->StopCoroutine(d);
    Engine::StepFrames(3);
    // Starting adds one and the single step another, so 4 becomes 6; after the stop nothing is
    // added.
    EXPECT_EQ(ticks, 6);
    host->StartCoroutine(Forever(&ticks));
    Object::Destroy(host->gameObject());
    Engine::StepFrames(3);
    // Only the run inside StartCoroutine counts, as the owner is destroyed before the next step.
    EXPECT_EQ(ticks, 7);
}
