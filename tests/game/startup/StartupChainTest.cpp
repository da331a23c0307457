// The start-up chain over the packaged assets: the stages in order, the hand-over to the gameplay
// shell exactly once after both the logo panel and the start process, whichever finishes first;
// and the card-configuration choice wired to the remote configuration.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/serialization/DataClass.h"
#include "framework/core/events/EventSystem.h"
#include "framework/res/FileMgr.h"
#include "framework/res/FilePath.h"
#include "framework/ui/PackagedAssetsUI.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/data/GameTables.h"
#include "game/data/GameplayMgr.h"
#include "game/data/LogoPanel.h"
#include "game/startup/GameMgr.h"
#include "game/startup/GameShell.h"
#include "game/startup/StartupStages.h"
#include "support/LogCapture.h"

namespace gin {
namespace {

using Owner = vantor::DataClassHandler<GameData>;

// Runs the start-up from a single AppLoader component and reads the order of events back from the
// list that StartupStages records. The stages, the singletons, the hooks and the persistent data
// path are all process-wide, so SetUp clears them before use and TearDown clears them again. The
// data directory carries the process id, which keeps test processes running side by side out of
// each other's files. The card-configuration test skips the chain and installs the shell directly.
class StartupChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::StartUIOverPackagedAssets();
        vantor::FileMgr::S().ResetForTests();
        dir = engine::Paths::TemporaryPath() + "/startup-chain-" + std::to_string(::getpid());
        engine::fs::Remove(dir);
        engine::Paths::SetPersistentDataPath(dir);
        vantor::FilePath::ResetCache();
        Owner::ResetStateForTests();
        Owner::ENCRY = false;
        StartupStages::Reset();
        ClientRemoteConfigMgr::ResetInstance();
        GameplayMgr::hooks() = {};
        // Far beyond the ten seconds of game time that RunUntilGameplay can step, so the table
        // does not open during a run.
        GameplayMgr::s_OpenTableDelay = 1e6f;  // the table is the headless run's part
        RegisterStartupComponents();
    }
    void TearDown() override {
        LogoPanel::s_QuickStart = false;
        GameplayMgr::s_OpenTableDelay = 2.0f;
        TDGinRummyCardConfigTable::SetRemoteHooks({});
        uitest::StopUIOverPackagedAssets();
        GameData::SetCurrent(nullptr);
        Owner::ResetStateForTests();
        ClientRemoteConfigMgr::ResetInstance();
        vantor::FileMgr::S().ResetForTests();
        engine::fs::Remove(dir);
    }
    // Steps frames (the table reader works on its own thread meanwhile) until the shell started.
    static void RunUntilGameplay() {
        // At most 600 frames, ten seconds of game time. The one-millisecond sleep gives the reader
        // thread real time, which stepping alone does not. Running out of frames is not reported
        // here, so the caller must check for the stage itself.
        for (int frame = 0; frame < 600 && !StartupStages::Has("gameplay shell"); ++frame) {
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A stage that was not recorded gets the list's size, so it compares as later than every
    // recorded one: with 8 stages, a missing one yields 8.
    static long IndexOf(const std::string& stage) {
        const auto& s = StartupStages::stages();
        return std::find(s.begin(), s.end(), stage) - s.begin();
    }

    std::string dir;
    testsupport::LogCapture logs_;
};

TEST_F(StartupChainTest, HandsOverOnceAfterTheLogoAndTheStartProcess) {
    struct Case {
        const char* what;
        bool quickLogo;  // the logo reports at once, before the start process ends
    };
    for (const Case& c : {Case{"the tables finish first", false}, Case{"the logo finishes first", true}}) {
        SCOPED_TRACE(c.what);
        // The framework runs the fixture once per test, not per case. Without this reset the first
        // case's "gameplay shell" would still be listed and RunUntilGameplay would return at once.
        if (c.quickLogo) {
            TearDown();
            SetUp();
        }
        // Set after the reset, because TearDown turns the quick start off, and before the loader
        // exists.
        LogoPanel::s_QuickStart = c.quickLogo;
        engine::GameObject::Create("[Boot]")->AddComponent<AppLoader>();
        RunUntilGameplay();
        ASSERT_TRUE(StartupStages::Has("gameplay shell"));
        const std::vector<std::string> chain = {"first scene", "game manager", "environment", "tables read", "modules",
                                                "start process done"};
        // A missing stage in the middle passes as the later one of its pair but fails as the
        // earlier one of the next.
        for (size_t i = 1; i < chain.size(); ++i) EXPECT_LT(IndexOf(chain[i - 1]), IndexOf(chain[i])) << chain[i];
        EXPECT_EQ(IndexOf("logo shown") < IndexOf("start process done"), c.quickLogo);
        EXPECT_EQ(StartupStages::stages().back(), "gameplay shell");
        // Six chain stages plus "logo shown" and "gameplay shell" make 8, so an extra or repeated
        // stage fails here.
        EXPECT_EQ(StartupStages::stages().size(), chain.size() + 2);

        GameMgr* game = GameMgr::S();
        EXPECT_EQ(game->gameplayInitSchedule(), 2);
        EXPECT_TRUE(GameplayMgr::S()->gameplayInitialised());
        EXPECT_NE(GameData::Current(), nullptr) << "the shell loaded the player data";
        EXPECT_NE(game->GetModule("TableModule"), nullptr);
        EXPECT_NE(game->GetModule("UIDataModule"), nullptr);
        EXPECT_NE(game->GetModule("InputModule"), nullptr);
        EXPECT_EQ(game->GetModule("StartProcessModule"), nullptr) << "the start process removes itself";
        // A late report starts nothing more.
        engine::Engine::StepFrames(90);
        EXPECT_EQ(std::count(StartupStages::stages().begin(), StartupStages::stages().end(), "gameplay shell"), 1);
        // The manual reset leaves logs_ alone, so in the second case this covers the messages of
        // both.
        EXPECT_EQ(logs_.countContaining("reported twice"), 0);
    }
}

TEST_F(StartupChainTest, CardConfigurationFollowsTheRemoteChoice) {
    vantor::FileMgr::S().ResetForTests();
    InstallGameShell();
    ClientRemoteConfigMgr& remote = ClientRemoteConfigMgr::S();
    std::string ab = R"({"type":"ab","tr":{"isUseBOpt":1}})";
    // The source captures ab by reference, so assigning a new text below changes what the next
    // fetch reads. Other keys yield an empty string.
    remote.SetRemoteValueSource([&](const std::string& key) { return key == "RoundWinRateABConfigNew" ? ab : std::string(); });
    remote.Init();
    // Not fetched: the default table, whatever the remote will say.
    EXPECT_EQ(TDGinRummyCardConfigTable::GetLevelMetaData().tableName, "GinRummyCardConfig");
    vantor::EventSystem::S().Send(vantor::SDKEventID::OnFirebaseRemoteFinish);
    EXPECT_TRUE(remote.getRemoteSuccess());
    // The finish event alone brings the choice in: isUseBOpt 1 selects the table ending in _b.
    EXPECT_EQ(TDGinRummyCardConfigTable::GetLevelMetaData().tableName, "GinRummyCardConfig_b");
    ab = R"({"type":"ab","tr":{"isUseBOpt":0}})";
    // Fetches again by hand, without a second finish event; isUseBOpt 0 leads back to the default
    // table.
    remote.FetchRoundWinRateABConfig();
    EXPECT_EQ(TDGinRummyCardConfigTable::GetLevelMetaData().tableName, "GinRummyCardConfig");
}

}  // namespace
}  // namespace gin
