#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/device/KeyCodeTracker.h"

using namespace engine;
using namespace vantor;

namespace {
// Makes `down` this frame's state of the key.
void Frame(KeyCode key, bool down) {
    Input::QueueKey(key, down);
    Input::BeginFrame();
}
void Frame() { Input::BeginFrame(); }
}  // namespace

class KeyCodeTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Input::Reset();
        EventSystem::S().Register(EngineEventID::BackKeyDown, OnEvent(this, &KeyCodeTrackerTest::OnBack));
    }
    void TearDown() override {
        EventSystem::S().UnRegister(EngineEventID::BackKeyDown, OnEvent(this, &KeyCodeTrackerTest::OnBack));
        Input::Reset();
        Application::ResetQuitRequest();
        Engine::ResetForTests();
    }
    void OnBack(int, const EventParams& args) {
        ++sent;
        if (consume) std::any_cast<KeyCodeEventInfo*>(args.at(0))->Process();
    }
    void Press(KeyCodeTracker& tracker) {
        Frame(KeyCode::Escape, true);
        tracker.LateUpdate();
        Frame(KeyCode::Escape, false);
        tracker.LateUpdate();
    }
    int sent = 0;
    bool consume = false;
};

TEST_F(KeyCodeTrackerTest, AConsumingListenerKeepsTheApplicationRunning) {
    KeyCodeTracker tracker;
    int defaults = 0;
    tracker.SetDefaultProcessListener([&] { ++defaults; });
    consume = true;
    for (int i = 0; i < 5; ++i) Press(tracker);
    EXPECT_EQ(sent, 5);
    EXPECT_EQ(defaults, 0);
    EXPECT_FALSE(Application::isQuitRequested());
}

TEST_F(KeyCodeTrackerTest, TwoUnhandledPressesWithinTwoSecondsQuit) {
    KeyCodeTracker tracker;
    int defaults = 0;
    tracker.SetDefaultProcessListener([&] { ++defaults; });
    Press(tracker);
    EXPECT_EQ(defaults, 1);
    EXPECT_TRUE(tracker.hasPendingPress());
    Time::AdvanceRealtime(1.5);
    Press(tracker);
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_FALSE(tracker.hasPendingPress());
}

TEST_F(KeyCodeTrackerTest, ALatePressIsDroppedAndTheNextStartsOver) {
    KeyCodeTracker tracker;
    int defaults = 0;
    tracker.SetDefaultProcessListener([&] { ++defaults; });
    Press(tracker);
    Time::AdvanceRealtime(3.0);
    Press(tracker);  // too late: the pending press is dropped, nothing else happens
    EXPECT_FALSE(Application::isQuitRequested());
    EXPECT_FALSE(tracker.hasPendingPress());
    EXPECT_EQ(defaults, 1);
    Press(tracker);  // a new first press
    EXPECT_EQ(defaults, 2);
    EXPECT_TRUE(tracker.hasPendingPress());

    // A handled press leaves the pending one where it is.
    consume = true;
    Press(tracker);
    EXPECT_TRUE(tracker.hasPendingPress());
    consume = false;
    Press(tracker);
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(KeyCodeTrackerTest, KeyboardInputterReportsBeginHeldAndEnd) {
    KeyboardInputter keys;
    std::vector<std::string> log;
    keys.RegisterKeyCodeMonitor(KeyCode::Space, [&] { log.push_back("begin"); }, [&] { log.push_back("end"); },
                                [&] { log.push_back("press"); });
    keys.RegisterKeyCodeMonitor(KeyCode::Space, [&] { log.push_back("second"); }, nullptr, nullptr);
    Frame(KeyCode::Space, true);
    keys.LateUpdate();
    Frame();
    keys.LateUpdate();
    Frame();
    keys.LateUpdate();
    Frame(KeyCode::Space, false);
    keys.LateUpdate();
    Frame();
    keys.LateUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "begin", "press", "press", "end"}))
        << "the last registered watcher is checked first";

    log.clear();
    keys.set_isEnabled(false);
    Frame(KeyCode::Space, true);
    keys.LateUpdate();
    EXPECT_TRUE(log.empty());
    keys.set_isEnabled(true);
    keys.Release();
    keys.LateUpdate();
    EXPECT_TRUE(log.empty());
}
