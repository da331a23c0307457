/*
 * Checks that changed data reaches its file by itself: after a minute on the framework timer, on
 * going to the background and on quitting. A test changes the data with Change, moves the engine
 * by steps or notifications and reads the file back with Saved. Notifications travel from the
 * engine through the application manager to bus events, and the auto-save acts on them once an
 * Owner has enabled it. The data handler, the timer connection, the config and the data path are
 * static, so the fixture sets them up in order and puts them back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/LogCapture.h"
#include "framework/core/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/time/Time.h"
#include "framework/core/app/AbstractApplicationMgr.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/serialization/DataClass.h"
#include "framework/core/time/Timer.h"

using namespace vantor;
using engine::Engine;
using testsupport::LogCapture;
using vantor::test::TempDir;

namespace {
// SavedData passes this recorder to its base class. It outlives a single test, so SetUp clears it.
DataDirtyRecorder g_recorder;

struct SavedData : IDataClass {
    static constexpr std::string_view kFullName = "Game.Main.ShellSaved";
    SavedData() : IDataClass(&g_recorder) {}
    int coins = 0;
    // Marks the data dirty with the change. Writing to coins directly would leave no mark for a
    // save to go by.
    void SetCoins(int c) {
        coins = c;
        SetDataDirty();
    }
};
void to_json(nlohmann::json& j, const SavedData& d) { j = {{"coins", d.coins}}; }
// A missing "coins" entry reads as 0, so an empty JSON object still loads.
void from_json(const nlohmann::json& j, SavedData& d) { d.coins = j.value("coins", 0); }

// Owns the auto-save registrations, like the game's player data owner.
struct Owner : DataClassHandler<SavedData> {};

struct ShellMgr : AbstractApplicationMgr<ShellMgr> {};

class ApplicationShellTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        Engine::ResetForTests();
        MonoSingleton::set_isApplicationQuit(false);
        // Has to come before Load and Save below, which work on a file under this path.
        engine::Paths::SetPersistentDataPath(dir.path());
        AppConfig config;
        config.set_savePhrases("pbmtulqrvah", "hgfoytnmlrp");
        AppConfig::SetInstance(config);
        // With this off the file holds plain JSON, which the tests can compare with text such as
        // {"coins":0}.
        DataClassHandler<SavedData>::ENCRY = false;
        DataClassHandler<SavedData>::ResetStateForTests();
        g_recorder.SetIsDirty(false);
        ShellMgr::S();  // turns the engine's notifications into bus events
        // TearDown disconnects the auto-save timer with two nulls, so it has to be connected again
        // before EnableAutoSave can post on it.
        ApplicationShell::InstallFrameworkSeams();
        DataClassHandler<SavedData>::Load();
        // Writes the defaults at once, so a test starts with a file holding 0 coins and with
        // nothing left to save.
        ASSERT_TRUE(DataClassHandler<SavedData>::Save(false));  // fresh defaults are marked changed
    }
    void TearDown() override {
        DataClassHandler<SavedData>::ResetStateForTests();
        AutoSaveTimer::Install(nullptr, nullptr);
        MonoSingleton::set_isApplicationQuit(false);
        Engine::ResetForTests();
        engine::Paths::SetPersistentDataPath("");
        AppConfig::SetInstance(AppConfig());
    }
    static std::string Saved() {
        std::string text;
        engine::fs::ReadText(DataClassHandler<SavedData>::dataFilePath(), text);
        return text;
    }
    static void Change(int coins) { DataClassHandler<SavedData>::data()->SetCoins(coins); }
};
}  // namespace

TEST_F(ApplicationShellTest, AutoSaveRunsOnTheTimerEverySixtySecondsOfUnscaledTime) {
    Owner owner;
    owner.EnableAutoSave();
    // Enabling twice must not post a second item; the pending count below stays at two.
    owner.EnableAutoSave();
    const int id = DataClassHandler<SavedData>::autoSaveTimerId();
    ASSERT_GT(id, 0) << "posted on the framework timer";
    EXPECT_EQ(Timer::S()->pendingCount(), 2) << "one auto-save item beside the day check";

    Change(7);
    engine::Time::set_timeScale(0);  // the unscaled clock runs on while the game stands still
    // 59 steps of one second stay just under the sixty, and the two further steps make 61, so the
    // file is read once on either side of the limit.
    Engine::StepFrames(59, 1.0f);
    EXPECT_EQ(Saved(), R"({"coins":0})");
    Engine::StepFrames(2, 1.0f);
    EXPECT_EQ(Saved(), R"({"coins":7})");
    engine::Time::set_timeScale(1);

    owner.DisableAutoSave();
    Change(8);
    // Longer than a whole period, so a timer that was still running would have written the 8.
    Engine::StepFrames(70, 1.0f);
    EXPECT_EQ(Saved(), R"({"coins":7})") << "the cancelled timer saves no more";
    owner.EnableAutoSave();
    EXPECT_GT(DataClassHandler<SavedData>::autoSaveTimerId(), id) << "a new timer";
    owner.DisableAutoSave();
}

TEST_F(ApplicationShellTest, GoingToTheBackgroundAndQuittingSaveAChangedGraph) {
    LogCapture log;
    Owner owner;
    owner.EnableAutoSave();
    Engine::Step(0.016f);

    Change(1);
    // The data has really changed here, so an untouched file shows that resuming is not a reason
    // to save, rather than that there was nothing to write.
    Engine::SendPause(false);
    EXPECT_EQ(Saved(), R"({"coins":0})") << "resuming does not save";
    Engine::SendPause(true);
    EXPECT_EQ(Saved(), R"({"coins":1})");

    Change(2);
    Engine::SendQuit();
    EXPECT_EQ(Saved(), R"({"coins":2})");
    // The file was written twice in this test, on pause and on quit, yet this line appears once.
    EXPECT_EQ(log.countContaining(">>>>>>>>>>>>>>>>>local saved"), 1u);
    owner.DisableAutoSave();
}

TEST_F(ApplicationShellTest, StartAppConnectsTheAutoSaveTimer) {
    // Undoes the connection made by the fixture, so that installed() can be true again because of
    // StartApp alone.
    AutoSaveTimer::Install(nullptr, nullptr);
    ShellMgr::S()->StartApp();
    EXPECT_TRUE(AutoSaveTimer::installed());
}

TEST_F(ApplicationShellTest, AThrowingListenerStopsNeitherTheOthersNorTheSaveOnPauseAndQuit) {
    LogCapture log;
    int laterListener = 0;
    const OnEvent thrower = OnEvent::FromCallable([](int, const EventParams&) { throw std::runtime_error("listener broke"); });
    const OnEvent counter = OnEvent::FromCallable([&laterListener](int, const EventParams&) { ++laterListener; });
    const EngineEventID events[] = {EngineEventID::OnApplicationPauseChange, EngineEventID::OnAfterApplicationPauseChange,
                                    EngineEventID::OnApplicationQuit};
    // Registered before the save's listeners, so that they run first.
    for (auto id : events) {
        // The thrower goes before the counter on each id, so a rising count shows that the bus
        // went on past the exception.
        EventSystem::S().Register(id, thrower);
        EventSystem::S().Register(id, counter);
    }
    Owner owner;
    owner.EnableAutoSave();
    Engine::Step(0.016f);

    Change(3);
    Engine::SendPause(true);
    EXPECT_EQ(Saved(), R"({"coins":3})") << "the after-pause event went out and saved";
    // A pause sends two of the three events, the change and the one after it, which makes 2.
    // Quitting adds one more for 3, and the thrower has been logged equally often.
    EXPECT_EQ(laterListener, 2);
    Change(4);
    Engine::SendQuit();
    EXPECT_EQ(Saved(), R"({"coins":4})");
    EXPECT_EQ(laterListener, 3);
    EXPECT_EQ(log.countContaining("listener broke"), 3u);

    // The counter refers to a local variable of this test and the bus is global, so both listeners
    // must be off it before the test returns.
    for (auto id : events) {
        EventSystem::S().UnRegister(id, thrower);
        EventSystem::S().UnRegister(id, counter);
    }
    owner.DisableAutoSave();
}
