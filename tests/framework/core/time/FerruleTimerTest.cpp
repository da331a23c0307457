#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "framework/core/time/FerruleTimer.h"
#include "support/LogCapture.h"

using namespace vantor;
using engine::Engine;
using engine::Time;
using FTimer = vantor::Ferrule::Timer;

namespace {
class FerruleTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        MonoSingleton::set_isApplicationQuit(false);
        timer = FTimer::S();
        Engine::Step(0.25f);  // the timer's Start runs; waits made from here count from the next frame
    }
    void TearDown() override {
        Time::set_timeScale(1);
        Engine::ResetForTests();
    }
    FTimer* timer = nullptr;
};
}  // namespace

TEST_F(FerruleTimerTest, CompletesWhenTheSummedDeltasReachTheWait) {
    EXPECT_EQ(timer->gameObject()->name(), "Singleton of Timer");
    int updates = 0, completes = 0;
    timer->DoWait(1.0f)->OnUpdate([&] { ++updates; })->OnComplete([&] { ++completes; });
    Engine::StepFrames(3, 0.25f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
    Engine::Step(0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 3);
    Engine::StepFrames(3, 0.25f);
    EXPECT_EQ(completes, 1) << "completes once";
    EXPECT_EQ(timer->waitCount(), 0u);
}

TEST_F(FerruleTimerTest, ScaledWaitStandsStillAtTimeScaleZeroRealTimeWaitDoesNot) {
    int scaled = 0, real = 0;
    timer->DoWait(1.0f)->OnComplete([&] { ++scaled; });
    timer->DoWait(1.0f)->OnComplete([&] { ++real; })->RealTime(true);
    Time::set_timeScale(0);
    Engine::StepFrames(8, 0.25f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
}

TEST_F(FerruleTimerTest, DestroyedTargetDropsTheWaitWithoutCompletion) {
    engine::GameObject* owner = engine::GameObject::Create("owner");
    int completes = 0;
    timer->DoWait(0.5f)->BindTarget(owner)->OnComplete([&] { ++completes; });
    engine::Object::Destroy(owner);
    Engine::StepFrames(4, 0.25f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(timer->waitCount(), 0u);
}

TEST_F(FerruleTimerTest, StopBeforeTheUpdateRemovesTheWaitBeforeItCounts) {
    int updates = 0;
    timer->DoWait(1.0f)->OnUpdate([&] { ++updates; });
    auto handle = timer->DoWait(5.0f);
    handle->OnUpdate([&] { ++updates; });
    timer->Stop(handle);
    Engine::Step(0.25f);
    EXPECT_EQ(updates, 1) << "the stopped wait did not count down";
    EXPECT_EQ(timer->waitCount(), 1u);
    timer->Stop(nullptr);
}

TEST_F(FerruleTimerTest, WaitStoppedByAnotherCallbackStillCountsInThatWalk) {
    std::vector<std::string> calls;
    std::shared_ptr<Ferrule::TimerTween> second;
    timer->DoWait(1.0f)->OnUpdate([&] {
        calls.push_back("first");
        timer->Stop(second);
    });
    second = timer->DoWait(1.0f);
    second->OnUpdate([&] { calls.push_back("second"); });
    Engine::Step(0.25f);
    Engine::Step(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(FerruleTimerTest, StopAllEndsEverythingAndRestartsIds) {
    int completes = 0;
    timer->DoWait(0.1f)->OnComplete([&] { ++completes; });
    EXPECT_EQ(timer->DoWait(0.1f)->id, 2);
    timer->StopAll();
    EXPECT_EQ(timer->DoWait(9.0f)->id, 1);
    Engine::StepFrames(2, 0.25f);
    EXPECT_EQ(completes, 0);
}

TEST_F(FerruleTimerTest, ThrowingCallbackEndsTheWalkAndTheRestGoOnNextFrame) {
    testsupport::LogCapture log;
    int later = 0, throws = 0;
    timer->DoWait(0.1f)->OnComplete([&] {
        ++throws;
        throw std::runtime_error("wait failed");
    });
    timer->DoWait(1.0f)->OnUpdate([&] { ++later; });
    Engine::Step(0.25f);
    EXPECT_EQ(later, 0) << "the walk ended at the failure";
    Engine::Step(0.25f);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(throws, 1) << "the failing wait completed once";
    EXPECT_EQ(log.countContaining("wait failed"), 1u);
}
