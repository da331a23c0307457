#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "framework/core/events/EventSystem.h"
#include "support/LogCapture.h"
#include "framework/core/time/Timer.h"

using namespace vantor;
using engine::DateTime;
using engine::DateTimeKind;
using engine::Engine;
using engine::Time;
using engine::TimeSpan;
using engine::WallClock;
using testsupport::LogCapture;

namespace {
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        MonoSingleton::set_isApplicationQuit(false);
        WallClock::SetFixedOffset(0);
        WallClock::SetFixedNow(DateTime(2026, 3, 10, 12, 0, 0, 0, DateTimeKind::Local));
        timer = Timer::S();
        ASSERT_NE(timer, nullptr);
    }
    void TearDown() override {
        Time::set_timeScale(1);
        WallClock::Reset();
        Engine::ResetForTests();
    }
    // A callback that records "<label><count>@<unscaled clock>".
    vantor::Run<int> Rec(std::string label) {
        return [this, label](int n) { fired.push_back(label + std::to_string(n)); };
    }
    vantor::Run<int> RecAt(std::string label) {
        return [this, label](int n) {
            fired.push_back(label + std::to_string(n) + "@" + std::to_string(Time::unscaledTime()).substr(0, 3));
        };
    }
    Timer* timer = nullptr;
    std::vector<std::string> fired;
};
using V = std::vector<std::string>;
}  // namespace

TEST_F(TimerTest, ClocksAreHandledUnscaledThenScaledThenRealTime) {
    timer->Post2UnStop(Rec("real"), 0.5f);
    timer->Post2Scale(Rec("scaled"), 0.5f);
    timer->Post2Really(Rec("unscaled"), 0.5f);
    Engine::StepFrames(2, 0.25f);
    EXPECT_TRUE(fired.empty());
    Engine::Step(0.25f);  // all three are due in this update
    EXPECT_EQ(fired, (V{"unscaled1", "scaled1", "real1"}));
}

TEST_F(TimerTest, RepeatsAreMeasuredFromTheFiringUpdateAndDueMeansStrictlyEarlier) {
    const int id = timer->Post2Really(RecAt("r"), 2.0f, 3);
    Engine::StepFrames(16, 0.5f);  // up to 8 s
    EXPECT_EQ(fired, (V{"r1@2.5", "r2@5.0", "r3@7.5"}));
    EXPECT_FALSE(timer->Cancel(id)) << "the id is released after the last firing";
}

TEST_F(TimerTest, RepeatCountsZeroAndOneFireOnceNegativeUntilCancelled) {
    timer->Post2Really(Rec("zero"), 0.1f, 0);
    timer->Post2Really(Rec("one"), 0.1f, 1);
    int endless = 0;
    timer->Post2Really(vantor::Run<int>([&](int n) {
                           endless = n;
                       }),
                       0.1f, -1);
    Engine::StepFrames(10, 0.5f);
    EXPECT_EQ(fired, (V{"zero1", "one1"}));
    EXPECT_EQ(endless, 10);
}

TEST_F(TimerTest, ScaledClockStandsStillAtTimeScaleZero) {
    timer->Post2Scale(Rec("scaled"), 1.0f);
    timer->Post2Really(Rec("unscaled"), 1.0f);
    Time::set_timeScale(0);
    Engine::StepFrames(16, 0.25f);
    EXPECT_EQ(fired, (V{"unscaled1"}));
    Time::set_timeScale(1);
    Engine::StepFrames(5, 0.25f);
    EXPECT_EQ(fired, (V{"unscaled1", "scaled1"}));
}

TEST_F(TimerTest, CancelIsTrueUntilTheCancelledItemIsRemoved) {
    const int id = timer->Post2Really(Rec("x"), 5.0f);
    EXPECT_TRUE(timer->Cancel(id));
    EXPECT_TRUE(timer->Cancel(id)) << "cancelled but still queued";
    Engine::Step(0.5f);  // a cancelled item on top is removed whatever its due time
    EXPECT_FALSE(timer->Cancel(id));
    EXPECT_FALSE(timer->Cancel(987654));
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimerTest, CancelFromCallbacks) {
    int self = -1, other = -1;
    self = timer->Post2Really(vantor::Run<int>([&](int n) {
                                  fired.push_back("self" + std::to_string(n));
                                  if (n == 3) timer->Cancel(self);
                              }),
                              0.1f, -1);
    Engine::StepFrames(6, 0.5f);
    EXPECT_EQ(fired, (V{"self1", "self2", "self3"}));
    EXPECT_FALSE(timer->Cancel(self)) << "recycled at once, not posted again";

    fired.clear();
    timer->Post2Really(vantor::Run<int>([&](int) {
                           fired.push_back("first");
                           timer->Cancel(other);
                       }),
                       0.1f);
    other = timer->Post2Really(Rec("other"), 0.2f);
    Engine::Step(0.5f);
    EXPECT_EQ(fired, (V{"first"})) << "cancelled by another callback of the same update";
}

TEST_F(TimerTest, ItemPostedByACallbackWaitsForTheClockToMove) {
    timer->Post2Really(vantor::Run<int>([&](int) {
                           fired.push_back("outer");
                           timer->Post2Really(Rec("inner"), 0.0f);
                       }),
                       0.1f);
    Engine::Step(0.5f);
    EXPECT_EQ(fired, (V{"outer"}));
    Time::AdvanceScaled(1.0f);  // another clock moving does not help
    timer->Update();
    EXPECT_EQ(fired, (V{"outer"}));
    Engine::Step(0.5f);
    EXPECT_EQ(fired, (V{"outer", "inner1"}));
}

TEST_F(TimerTest, ThrowingCallbackIsLoggedAndItsItemKeepsItsSchedule) {
    LogCapture log;
    int repeats = 0;
    timer->Post2Really(vantor::Run<int>([&](int) {
                           ++repeats;
                           throw std::runtime_error("repeating failed");
                       }),
                       0.1f, 3);
    const int oneShot = timer->Post2Really(vantor::Run<int>([](int) { throw std::runtime_error("one-shot failed"); }), 0.1f);
    timer->Post2Really(Rec("after"), 0.2f);
    Engine::Step(0.5f);
    EXPECT_EQ(fired, (V{"after1"})) << "the other items of the update still fire";
    EXPECT_FALSE(timer->Cancel(oneShot)) << "a failed one-shot is released";
    Engine::StepFrames(4, 0.5f);
    EXPECT_EQ(repeats, 3) << "a failed repeating item fires again";
    EXPECT_EQ(log.countContaining("repeating failed"), 3u);
    EXPECT_EQ(log.countContaining("one-shot failed"), 1u);
}

TEST_F(TimerTest, TargetTimeKeepsItsFractionAndWarnsOnlyWhenASecondOrMoreAgo) {
    struct Case {
        double offsetSeconds;
        bool warns;
        const char* firesAt;  // unscaled clock of the firing update, dt 0.25
    };
    const Case cases[] = {{2.5, false, "2.7"}, {-0.5, false, "0.2"}, {-1.5, true, "0.2"}};
    for (const Case& c : cases) {
        Engine::ResetForTests();
        timer = Timer::S();
        fired.clear();
        LogCapture log;
        timer->Post2Really(RecAt("t"), WallClock::Now().AddSeconds(c.offsetSeconds));
        EXPECT_EQ(log.countContaining("Timer Set Pass Time..."), c.warns ? 1u : 0u) << c.offsetSeconds;
        Engine::StepFrames(12, 0.25f);
        ASSERT_EQ(fired.size(), 1u) << c.offsetSeconds;
        EXPECT_EQ(fired[0], std::string("t1@") + c.firesAt) << c.offsetSeconds;
    }
}

TEST_F(TimerTest, DayChangeIsSentOnceAndComparesWholeDates) {
    int sent = 0;
    const OnEvent listener = OnEvent::FromCallable([&](int, const EventParams&) { ++sent; });
    EventSystem::S().Register(EngineEventID::OnDateUpdate, listener);

    WallClock::SetFixedNow(DateTime(2026, 3, 10, 23, 59, 30, 0, DateTimeKind::Local));
    Engine::ResetForTests();
    timer = Timer::S();  // remembers 10 March
    Engine::StepFrames(59, 1.0f);
    WallClock::Advance(TimeSpan::FromMinutes(1));  // past midnight
    Engine::StepFrames(3, 1.0f);                   // the 60-second check
    EXPECT_EQ(sent, 1);
    Engine::StepFrames(120, 1.0f);
    EXPECT_EQ(sent, 1) << "further checks on the same day send nothing";

    WallClock::Advance(TimeSpan::FromDays(365));  // 11 March 2027: the same day of the year
    Engine::StepFrames(60, 1.0f);
    EXPECT_EQ(sent, 2) << "another year's date is another day";
    EventSystem::S().UnRegister(EngineEventID::OnDateUpdate, listener);
}

TEST_F(TimerTest, ResetMgrDropsEverythingPending) {
    const int id = timer->Post2Scale(Rec("x"), 0.1f);
    timer->Post2UnStop(Rec("y"), 0.1f, -1);
    timer->ResetMgr();
    EXPECT_EQ(timer->pendingCount(), 0);
    EXPECT_FALSE(timer->Cancel(id));
    Engine::StepFrames(3, 0.5f);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimerTest, TimerHelperCancelsWhatItRecorded) {
    TimerHelper helper;
    const int a = timer->Post2Really(Rec("a"), 1.0f);
    const int b = timer->Post2Really(Rec("b"), 1.0f);
    const int kept = timer->Post2Really(Rec("kept"), 1.0f);
    helper.Add(a);
    helper.Add(b);
    helper.Clear();
    helper.Clear();
    Engine::StepFrames(4, 0.5f);
    EXPECT_EQ(fired, (V{"kept1"}));
    EXPECT_FALSE(timer->Cancel(kept));
}

namespace {

TEST_F(TimerTest, ADelayThatIsNoFiniteNumberRunsOnceAndBlocksNothing) {
    LogCapture log;
    timer->Post2Really(Rec("nan"), std::nanf(""), -1);
    timer->Post2Really(Rec("inf"), INFINITY, 3);
    timer->Post2Scale(Rec("scaled"), std::nanf(""), 1);
    int autoSaves = 0;
    timer->Post2Really([&autoSaves](int) { ++autoSaves; }, 60.0f, -1);
    EXPECT_EQ(log.countContaining("not a finite number"), 3u);
    Engine::StepFrames(600, 1.0f);  // ten minutes
    std::sort(fired.begin(), fired.end());
    EXPECT_EQ(fired, (std::vector<std::string>{"inf1", "nan1", "scaled1"}));
    EXPECT_EQ(autoSaves, 9);  // due strictly before each minute's update
}

}  // namespace
