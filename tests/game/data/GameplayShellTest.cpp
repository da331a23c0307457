// The gameplay shell: the double-experience activity's state machine (starts, end, restore after a
// restart), its start conditions, the settings stored inverted or exact, and the saves (the 60 s
// record, focus loss and quit, each after the running match).
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/core/app/AbstractApplicationMgr.h"
#include "framework/core/events/EventSystem.h"
#include "framework/res/FilePath.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/data/GameplayMgr.h"

namespace gin {
namespace {

using engine::PlayerPrefs;
using engine::TimeSpan;
using engine::WallClock;

// The preferences these tests write, deleted before and after each one. A test that uses a further
// key must add it here, or its value stays for the next test.
const char* const kActivityKeys[] = {
    GameplayMgr::kActivityActiveKey,   GameplayMgr::kActivityStartTimeKey, GameplayMgr::kActivityDurationKey,
    GameplayMgr::kActivityFirstKey,    GameplayMgr::kActivityTimesKey,     GameplayMgr::kAutoOpenedKey,
    GameplayMgr::kVideoOpenedKey,      GameplayMgr::kNeedShowADPanelKey,   GameplayMgr::kNeedShowPopHintKey,
    GameplayMgr::kLifetimeFirstCompletedKey, GameplayMgr::kInstallDateKey, GameplayMgr::kNewUserKey,
    GameplayMgr::kEnableMeldHighlightKey, GameplayMgr::kUseClickToDiscardKey, GameplayMgr::kFirstInstallKey};

// Sets up a player for whom the activity can start: fixed clock, remote switch on, enough rounds,
// installed the day before. Tests then change single conditions.
class GameplayShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        for (const char* k : kActivityKeys) PlayerPrefs::DeleteKey(k);
        // Fixed at noon so that dates and remaining times are exact. The hour matters to the
        // restore test: two hours back is the same day, fourteen hours back is the day before.
        WallClock::SetFixedNow(engine::DateTime(2026, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Local));
        ClientRemoteConfigMgr& remote = ClientRemoteConfigMgr::ResetInstance();
        remote.DoubleExpRankActivityOpen = true;
        // The two durations differ, so a test can tell an automatic start (600 s) from a start by
        // video (300 s).
        remote.freeActivityTime = 600;
        remote.adActivityTime = 300;
        data.ginRummySavedGame = std::make_shared<GinGameSaveData>();
        // The smallest number that passes; StartConditions shows that 8 is refused.
        data.ginRummySavedGame->totalRoundsPlayed = 9;
        // The current game data points at a member of the fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        GameData::SetCurrent(&data);
        // An established player: installed yesterday, data created by this installation.
        PlayerPrefs::SetString(GameplayMgr::kInstallDateKey, "2026-03-09");
        PlayerPrefs::SetInt(GameplayMgr::kNewUserKey, 1);
    }
    void TearDown() override {
        GameData::SetCurrent(nullptr);
        for (const char* k : kActivityKeys) PlayerPrefs::DeleteKey(k);
        WallClock::Reset();
        ClientRemoteConfigMgr::ResetInstance();
        engine::Engine::ResetForTests();
    }
    // A new process: the shell's memory is gone, the preferences stay.
    static GameplayMgr* Restart() {
        // Pointers to the shell from before the reset must not be used afterwards, so callers take
        // the returned one. The activity state is brought back by the explicit restore call.
        engine::Engine::ResetForTests();
        GameplayMgr* shell = GameplayMgr::S();
        shell->RestoreDoubleExpRankActivityState();
        return shell;
    }

    GameData data;
};

TEST_F(GameplayShellTest, ActivityRunsSurvivesARestartAndEnds) {
    GameplayMgr* shell = GameplayMgr::S();
    // The result reads the other way round from what one may expect: false means that this call
    // started the activity, true that it started nothing.
    EXPECT_FALSE(shell->CheckDoubleExpRankStart());  // started now
    EXPECT_TRUE(shell->IsDoubleExpRankActivityActive());
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayMgr::kActivityActiveKey), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayMgr::kActivityDurationKey), 600);
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayMgr::kActivityTimesKey), 1);
    EXPECT_EQ(PlayerPrefs::GetString(GameplayMgr::kAutoOpenedKey), "2026-03-10");
    EXPECT_TRUE(shell->CheckDoubleExpRankStart());  // running: nothing

    WallClock::Advance(TimeSpan::FromSeconds(200));
    shell = Restart();
    EXPECT_TRUE(shell->IsDoubleExpRankActivityActive());
    // The 400 s come from the stored start and duration, 600 - 200, as the shell's own memory was
    // reset.
    EXPECT_EQ(shell->GetDoubleExpRankActivityRemainingTime(), 400);

    WallClock::Advance(TimeSpan::FromSeconds(400));
    // Exactly 600 s have passed, and the end itself no longer belongs to the activity. The test
    // calls nothing to end it: once these two queries have returned, the active flag is 0 and the
    // stored start is gone.
    EXPECT_EQ(shell->GetDoubleExpRankActivityRemainingTime(), 0);
    EXPECT_FALSE(shell->IsDoubleExpRankActivityActive());
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayMgr::kActivityActiveKey), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameplayMgr::kActivityStartTimeKey));

    // The automatic start waits for tomorrow; a start by video is possible once the activity ended.
    EXPECT_TRUE(shell->CheckDoubleExpRankStart());
    EXPECT_TRUE(shell->TryStartActivityByVideo());
    // The length is now adActivityTime, not the 600 s of the automatic start.
    EXPECT_EQ(shell->currentActivityDuration(), 300);
    WallClock::Advance(TimeSpan::FromSeconds(301));
    EXPECT_FALSE(shell->IsDoubleExpRankActivityActive());
    EXPECT_FALSE(shell->TryStartActivityByVideo());  // once a day
    // The clock moves to March 11, so the stored day of the last automatic start is no longer
    // today and the activity starts again.
    WallClock::Advance(TimeSpan::FromHours(24));
    EXPECT_FALSE(shell->CheckDoubleExpRankStart());
}

TEST_F(GameplayShellTest, RestoreOfAnEndedActivitySetsOneNoticeOnlyOnItsDay) {
    struct Case {
        const char* what;
        double startedHoursAgo;
        int lifetimeFirstCompleted;
        int adPanel, popHint;
    };
    // At noon, a start two hours ago with 600 s ended at 10:10 today, and one fourteen hours ago
    // ended at 22:10 yesterday. An end today sets the panel flag if none was completed before,
    // otherwise the hint flag; an end yesterday sets neither.
    const Case cases[] = {
        {"ended earlier today, first time", 2, 0, 1, 0},
        {"ended earlier today, after a first", 2, 1, 0, 1},
        {"ended yesterday", 14, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The notices of the case before must go, since a case that expects 0 relies on the key
        // being absent or 0.
        for (const char* k : {GameplayMgr::kNeedShowADPanelKey, GameplayMgr::kNeedShowPopHintKey}) PlayerPrefs::DeleteKey(k);
        const engine::DateTime start = WallClock::Now() - TimeSpan::FromHours(c.startedHoursAgo);
        PlayerPrefs::SetInt(GameplayMgr::kActivityActiveKey, 1);
        // The start is stored as text, in milliseconds since the Unix epoch. The ticks are used as
        // they are, without a time zone conversion.
        PlayerPrefs::SetString(GameplayMgr::kActivityStartTimeKey,
                               std::to_string((start.Ticks() - engine::DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond));
        PlayerPrefs::SetInt(GameplayMgr::kActivityDurationKey, 600);
        PlayerPrefs::SetInt(GameplayMgr::kLifetimeFirstCompletedKey, c.lifetimeFirstCompleted);
        GameplayMgr* shell = Restart();
        EXPECT_FALSE(shell->IsDoubleExpRankActivityActive()) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt(GameplayMgr::kNeedShowADPanelKey), c.adPanel) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt(GameplayMgr::kNeedShowPopHintKey), c.popHint) << c.what;
        // The active flag is cleared in all three cases, also when no notice is due.
        EXPECT_EQ(PlayerPrefs::GetInt(GameplayMgr::kActivityActiveKey), 0) << c.what;
    }
    // A stored start that is not a time leaves the activity off and the keys as they were.
    for (const char* stamp : {"", "0", "soon"}) {
        PlayerPrefs::SetInt(GameplayMgr::kActivityActiveKey, 1);
        PlayerPrefs::SetString(GameplayMgr::kActivityStartTimeKey, stamp);
        // "0" can be read as a number but still does not count as a start time.
        EXPECT_FALSE(Restart()->IsDoubleExpRankActivityActive()) << stamp;
        EXPECT_EQ(PlayerPrefs::GetInt(GameplayMgr::kActivityActiveKey), 1) << stamp;
    }
}

TEST_F(GameplayShellTest, StartConditions) {
    GameplayMgr* shell = GameplayMgr::S();
    struct Case {
        const char* what;
        int roundsPlayed;
        const char* installDate;
        int newUser;
        bool remoteOn;
        bool possible;
    };
    // Each case after the first breaks one condition. The later ones play 20 rounds, well above
    // the limit, so that the round count cannot be the reason for the refusal.
    const Case cases[] = {
        {"all conditions", 9, "2026-03-09", 1, true, true},
        {"level 8 is not enough", 8, "2026-03-09", 1, true, false},
        {"install day", 20, "2026-03-10", 1, true, false},
        {"data from an earlier installation", 20, "2026-03-09", 0, true, false},
        {"remote switch off", 20, "2026-03-09", 1, false, false},
    };
    for (const Case& c : cases) {
        data.ginRummySavedGame->totalRoundsPlayed = c.roundsPlayed;
        PlayerPrefs::SetString(GameplayMgr::kInstallDateKey, c.installDate);
        PlayerPrefs::SetInt(GameplayMgr::kNewUserKey, c.newUser);
        ClientRemoteConfigMgr::S().DoubleExpRankActivityOpen = c.remoteOn;
        // Both kinds of start depend on these conditions in the same way, and they are read anew
        // at each call, since the shell is the same for all cases.
        EXPECT_EQ(shell->CheckAutoStartCondition(), c.possible) << c.what;
        EXPECT_EQ(shell->CheckVideoStartCondition(), c.possible) << c.what;
    }
    // A missing install date becomes today.
    PlayerPrefs::DeleteKey(GameplayMgr::kInstallDateKey);
    // This question has a side effect: with no date stored it writes today's and answers true.
    EXPECT_TRUE(GameplayMgr::IsFirstDayUser());
    EXPECT_EQ(PlayerPrefs::GetString(GameplayMgr::kInstallDateKey), "2026-03-10");
}

TEST_F(GameplayShellTest, SettingsStoredInvertedOrExact) {
    GameplayMgr* shell = GameplayMgr::S();
    std::vector<bool> highlights;
    GameplayMgr::hooks().meldHighlight = [&](bool on) { highlights.push_back(on); };
    // Here exactly 1 means on, and 2 or -1 mean off. The tap-to-discard setting works the other
    // way, where 0 means on and any other number off.
    for (const auto& [stored, on] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}, {-1, false}}) {
        PlayerPrefs::SetInt(GameplayMgr::kEnableMeldHighlightKey, stored);
        EXPECT_EQ(shell->EnableMeldHighlight(), on) << stored;
    }
    shell->set_EnableMeldHighlight(true);
    shell->set_EnableMeldHighlight(false);
    // The hook is called by the setter alone: the four values written straight to the preferences
    // left no entry.
    EXPECT_EQ(highlights, (std::vector<bool>{true, false}));
    // The hook refers to a local list, so it has to be removed before the test ends.
    GameplayMgr::hooks().meldHighlight = nullptr;
    shell->set_UseClickToDiscard(false);
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayMgr::kUseClickToDiscardKey), 1);
    EXPECT_EQ(GameplayMgr::TargetMatchScore(), 100);
}

// Runs the shell against a save folder of its own and records, through the match hook, in which
// state the game data is when the match is saved.
class GameplaySaveTest : public ::testing::Test {
protected:
    using Owner = vantor::DataClassHandler<GameData>;
    void SetUp() override {
        engine::Engine::ResetForTests();
        dir = engine::Paths::TemporaryPath() + "/gameplay-save-" + std::to_string(::getpid());
        engine::fs::Remove(dir);
        engine::Paths::SetPersistentDataPath(dir);
        // The path cache is cleared after the new folder is set, so that a path worked out earlier
        // is not used for the saves.
        vantor::FilePath::ResetCache();
        Owner::ResetStateForTests();
        Owner::ENCRY = false;
        vantor::ApplicationShell::InstallFrameworkSeams();
        GameplayMgr::s_OpenTableDelay = 1e6f;  // no table in these tests
        PlayerPrefs::DeleteKey(GameplayMgr::kFirstInstallKey);
        GameplayMgr::hooks() = {};
        // The text tells the order of the saves: "data dirty" means that the game data had not yet
        // been written when the match was saved. An exit time of "0" stands for not set.
        GameplayMgr::hooks().saveRunningMatch = [this] {
            GameData* d = GameData::Current();
            order.push_back(std::string("match saved") + (d && d->GetIsDataDirty() ? ", data dirty" : ", data clean") +
                            (d && d->lastExitTimeString != "0" ? ", exit time set" : ""));
        };
        shell = GameplayMgr::S();
        // This comes last because the first record saves at once, so the folder, the hooks and the
        // table delay must already be in place.
        shell->InitGameplay();
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture and goes first, so nothing in the rest of the
        // cleanup can call it.
        GameplayMgr::hooks() = {};
        // Puts back the delay that SetUp raised, since it is static and would affect later tests.
        GameplayMgr::s_OpenTableDelay = 2.0f;
        engine::Engine::ResetForTests();
        GameData::SetCurrent(nullptr);
        Owner::ResetStateForTests();
        engine::fs::Remove(dir);
        PlayerPrefs::DeleteKey(GameplayMgr::kFirstInstallKey);
    }

    std::string dir;
    GameplayMgr* shell = nullptr;
    std::vector<std::string> order;
};

TEST_F(GameplaySaveTest, TheMinuteRecordSavesAChangedDocument) {
    ASSERT_NE(GameData::Current(), nullptr);
    EXPECT_TRUE(engine::fs::Exists(Owner::dataFilePath())) << "the first record saves at once";
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayMgr::kFirstInstallKey), 1);
    GameData::Current()->AddCoin(5, "test", false);
    // At 59 s the change is still unsaved; the 2 s after that pass the 60 s mark, and the record
    // writes it.
    engine::Engine::StepSeconds(59.0f, 0.5f);
    EXPECT_TRUE(GameData::Current()->GetIsDataDirty());
    engine::Engine::StepSeconds(2.0f, 0.5f);
    EXPECT_FALSE(GameData::Current()->GetIsDataDirty());
    EXPECT_NE(GameData::Current()->lastPlayTimeString, "0");
}

TEST_F(GameplaySaveTest, FocusLossAndQuitSaveTheMatchFirst) {
    GameData::Current()->AddCoin(5, "test", false);
    vantor::EventSystem::S().Send(vantor::EngineEventID::OnApplicationFocusChange, {false});
    // The match was saved while the data was still dirty, and the next check finds it clean, so
    // the document was written second. Both happen before Send returns.
    EXPECT_EQ(order, (std::vector<std::string>{"match saved, data dirty"}));
    EXPECT_FALSE(GameData::Current()->GetIsDataDirty());
    vantor::EventSystem::S().Send(vantor::EngineEventID::OnApplicationFocusChange, {true});
    // Getting the focus back saves nothing, so there is still one entry.
    EXPECT_EQ(order.size(), 1u);

    GameData::Current()->AddCoin(5, "test", false);
    vantor::EventSystem::S().Send(vantor::EngineEventID::OnApplicationQuit);
    // Stops the test if quitting did not save the match, since order[1] would then not exist.
    ASSERT_EQ(order.size(), 2u);
    // On quit the exit time is set before the match is saved, and the document is written after
    // it, so the saved data contains that time. On focus loss no exit time was set.
    EXPECT_EQ(order[1], "match saved, data dirty, exit time set");
    EXPECT_FALSE(GameData::Current()->GetIsDataDirty());
}

}  // namespace
}  // namespace gin
