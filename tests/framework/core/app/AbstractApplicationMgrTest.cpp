/*
 * Checks that an application manager runs its start-up hooks in order, that it turns the engine's
 * pause, focus and quit notifications into events on the global bus, and that the frame loop copes
 * with failing handlers. The hooks and a bus listener write into one shared list, so their order
 * can be compared. The managers are created on demand through S(). The quit flag, the language
 * function and the bus registrations are process-wide, so the fixture sets them before a test and
 * undoes them afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/core/app/AbstractApplicationMgr.h"
#include "framework/core/events/EventSystem.h"
#include "support/LogCapture.h"

using namespace vantor;
using engine::Engine;
using V = std::vector<std::string>;

namespace {
std::vector<std::string> g_calls;

struct TestAppMgr : AbstractApplicationMgr<TestAppMgr> {
    // The part after the slash becomes the name of the singleton's object, as the first test
    // checks.
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[App]/ApplicationMgr"};
    void InitThirdLibConfig() override { g_calls.push_back("third"); }
    void InitAppEnvironment() override {
        g_calls.push_back("env");
        // Throws after logging, so a failed start still shows that this hook was reached.
        if (failEnv) throw std::runtime_error("env failed");
    }
    void StartGame() override { g_calls.push_back("game"); }
    bool failEnv = false;
};
// Overrides no hook, so starting it shows what a start does with the default ones.
struct BareAppMgr : AbstractApplicationMgr<BareAppMgr> {};

class AbstractApplicationMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        // One test raises this flag through SendQuit, and being static it would otherwise carry
        // over into the next test.
        MonoSingleton::set_isApplicationQuit(false);
        g_calls.clear();
        ApplicationShell::SetLanguageInit([] { g_calls.push_back("language"); });
        for (EngineEventID id : kIds) EventSystem::S().Register(id, Listener());
    }
    void TearDown() override {
        for (EngineEventID id : kIds) EventSystem::S().UnRegister(id, Listener());
        ApplicationShell::SetLanguageInit(nullptr);
        MonoSingleton::set_isApplicationQuit(false);
        Engine::ResetForTests();
    }
    static constexpr EngineEventID kIds[] = {EngineEventID::OnApplicationFocusChange, EngineEventID::OnAfterApplicationFocusChange,
                                             EngineEventID::OnApplicationPauseChange, EngineEventID::OnAfterApplicationPauseChange,
                                             EngineEventID::OnApplicationQuit};
    // Makes the listener fail on the focus change event. The fixture does not reset it, so the
    // test that sets it also has to clear it.
    static inline bool s_throwOnFocus = false;
    static OnEvent Listener() {
        // The address of this static identifies the listener. Every call builds a new OnEvent, and
        // the fixed address lets the one passed to UnRegister match the one passed to Register.
        static char owner;
        return OnEvent::Bind(&owner, &owner, [](int key, const EventParams& args) {
            std::string text = std::to_string(key);
            // An event with an argument is expected to carry a bool; any_cast would throw for
            // another type. The quit event arrives without arguments and gets its suffix from the
            // next line.
            if (!args.empty()) text += std::any_cast<bool>(args[0]) ? ":true" : ":false";
            // Reads the quit flag at the moment of delivery. Reading it after SendQuit would not
            // show whether it was set before or after the event went out.
            if (key == static_cast<int>(EngineEventID::OnApplicationQuit)) text += MonoSingleton::isApplicationQuit() ? ":quitting" : ":running";
            g_calls.push_back(text);
            if (s_throwOnFocus && key == static_cast<int>(EngineEventID::OnApplicationFocusChange)) throw std::runtime_error("listener failed");
        });
    }
};
}  // namespace

TEST_F(AbstractApplicationMgrTest, StartAppRunsTheHooksInOrderAndStopsAtAFailure) {
    TestAppMgr* mgr = TestAppMgr::S();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->gameObject()->name(), "ApplicationMgr");
    mgr->StartApp();
    EXPECT_EQ(g_calls, (V{"language", "third", "env", "game"}));

    g_calls.clear();
    // The exception leaves StartApp, so StartGame is not reached. The list begins with "language"
    // again, because a second start on the same manager runs from the top.
    mgr->failEnv = true;
    EXPECT_THROW(mgr->StartApp(), std::runtime_error);
    EXPECT_EQ(g_calls, (V{"language", "third", "env"}));

    g_calls.clear();
    BareAppMgr::S()->StartApp();
    EXPECT_EQ(g_calls, (V{"language"})) << "without overrides only the language is set up";
}

TEST_F(AbstractApplicationMgrTest, NotificationsBecomeChangeThenAfterChangeEvents) {
    TestAppMgr::S();
    Engine::Step(0.016f);
    Engine::SendPause(true);
    Engine::SendPause(false);
    Engine::SendFocus(false);
    // One notification gives two events with the same value, and both go out before the next
    // notification is handled, so three notifications make six entries.
    EXPECT_EQ(g_calls, (V{"1000003:true", "1000004:true", "1000003:false", "1000004:false", "1000002:false", "1000005:false"}));
}

TEST_F(AbstractApplicationMgrTest, QuitSetsTheFlagBeforeTheQuitEvent) {
    TestAppMgr::S();
    Engine::SendQuit();
    EXPECT_EQ(g_calls, (V{"1000006:quitting"}));
    EXPECT_TRUE(MonoSingleton::isApplicationQuit());
}

TEST_F(AbstractApplicationMgrTest, ThrowingFocusListenerPreventsTheAfterEvent) {
    testsupport::LogCapture log;
    TestAppMgr::S();
    s_throwOnFocus = true;
    // The exception ends the handling of this notification before its second event, but it does
    // not reach the test: it ends up in the log.
    Engine::SendFocus(true);
    s_throwOnFocus = false;
    EXPECT_EQ(g_calls, (V{"1000002:true"}));
    EXPECT_EQ(log.countContaining("listener failed"), 1u);
    g_calls.clear();
    Engine::SendFocus(true);
    EXPECT_EQ(g_calls, (V{"1000002:true", "1000005:true"})) << "the next change goes out whole";
}

TEST_F(AbstractApplicationMgrTest, UpdateHooksRunEveryFrameAndFailuresAreLoggedEachTime) {
    testsupport::LogCapture log;
    TestAppMgr* mgr = TestAppMgr::S();
    int frames = 0;
    mgr->onApplicationUpdate = [&] { ++frames; };
    AppLoopMgr* loop = AppLoopMgr::S();
    EXPECT_EQ(loop->gameObject()->name(), "AppLoopMgr");
    int after = 0;
    // Kept in a variable because the same handler is needed again for the -= further down.
    auto failing = vantor::Run<>::Handler::FromCallable([] { throw std::runtime_error("loop handler failed"); });
    auto later = vantor::Run<>::Handler::FromCallable([&] { ++after; });
    loop->onUpdate += failing;
    loop->onUpdate += later;
    Engine::StepFrames(3, 0.016f);
    // The manager's own hook ran in all three frames, although a handler on the loop threw in each
    // of them.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(after, 0) << "handlers after the failing one wait";
    EXPECT_EQ(log.countContaining("loop handler failed"), 3u) << "logged every frame, never removed";
    // With the failing handler gone, the later one gets its first turn in the next step, so it has
    // run once after four steps in total.
    loop->onUpdate -= failing;
    Engine::Step(0.016f);
    EXPECT_EQ(after, 1);
}
