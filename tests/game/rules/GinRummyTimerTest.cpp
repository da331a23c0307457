// The one-shot table delay: it waits in scaled game time, a restart replaces the pending delay,
// a kill cancels it, and dropping the timer object does not.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/rules/GinRummyTimer.h"

namespace gin {
namespace {

using engine::Engine;

class GinRummyTimerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override {
        engine::Time::set_timeScale(1.0f);
        Engine::ResetForTests();
    }
    static void Step(float seconds) { Engine::StepSeconds(seconds, 0.05f); }
};

TEST_F(GinRummyTimerTest, RunsOnceAfterItsTime) {
    int runs = 0;
    GinRummyTimer timer(1.0f, [&] { ++runs; });
    EXPECT_TRUE(timer.IsPending());
    Step(0.9f);
    EXPECT_EQ(runs, 0);
    Step(0.2f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timer.IsPending());
    Step(2.0f);
    EXPECT_EQ(runs, 1);
}

TEST_F(GinRummyTimerTest, WaitsInScaledGameTime) {
    engine::Time::set_timeScale(2.0f);
    int runs = 0;
    GinRummyTimer timer(1.0f, [&] { ++runs; });
    Step(0.6f);  // 1.2 s of game time
    EXPECT_EQ(runs, 1);
}

TEST_F(GinRummyTimerTest, RestartCancelsThePendingActionAndKillCancelsForGood) {
    std::vector<int> ran;
    GinRummyTimer timer(0.5f, [&] { ran.push_back(1); });
    Step(0.3f);
    timer.RestartTimer(0.5f, [&] { ran.push_back(2); });
    Step(0.3f);  // the first delay would have ended here
    EXPECT_TRUE(ran.empty());
    Step(0.3f);
    EXPECT_EQ(ran, std::vector<int>{2});

    timer.RestartTimer(0.5f, [&] { ran.push_back(3); });
    timer.Kill();
    EXPECT_FALSE(timer.IsPending());
    Step(1.0f);
    EXPECT_EQ(ran, std::vector<int>{2});
    timer.Kill();  // nothing pending: no effect
}

TEST_F(GinRummyTimerTest, ADroppedTimerStillRunsAndAnActionMayRestartItsOwnTimer) {
    int dropped = 0;
    { GinRummyTimer(0.2f, [&] { ++dropped; }); }
    GinRummyTimer empty(0.1f, nullptr);  // no action: nothing to run

    // An action that re-arms its own timer (the shape of a repeating turn timer).
    GinRummyTimer repeating;
    int ticks = 0;
    std::function<void()> tick = [&] {
        if (++ticks < 3) repeating.RestartTimer(0.25f, tick);
    };
    repeating.RestartTimer(0.25f, tick);
    Step(1.0f);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(repeating.IsPending());
}

}  // namespace
}  // namespace gin
