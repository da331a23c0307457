// The saved player document: fresh install, repair after load, progression, the daily-first
// rule, the nested records' operations and the JSON shape of every record.
#include <gtest/gtest.h>

#include <any>

#include "DataTestSupport.h"
#include "engine/base/Guid.h"
#include "engine/fs/File.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/core/events/EventID.h"
#include "framework/core/serialization/JsonText.h"
#include "framework/core/serialization/SerializeHelper.h"
#include "framework/res/FilePath.h"
#include "game/data/DataServices.h"
#include "game/data/GameData.h"
#include "game/data/GameTables.h"

using namespace gin;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::WallClock;

namespace {

// Turns table text into the byte buffer that the table parser takes.
vantor::Bytes AsBytes(const std::string& s) { return vantor::Bytes(s.begin(), s.end()); }

// A fixed clock (UTC+2), scratch preferences, recorded services and a small experience table.
class SavedRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // Two hours in milliseconds. Noon UTC is then 14:00 local time, and both clocks show 10
        // May, so the date strings expected below hold for either.
        WallClock::SetFixedOffset(2 * 3600 * 1000);
        WallClock::SetFixedNow(DateTime(2024, 5, 10, 12, 0, 0, 0, DateTimeKind::Utc));
        // A fresh folder name for each test keeps leftovers and parallel runs apart.
        prefsDir = engine::Paths::TemporaryPath() + "/prefs-" + engine::NewGuid();
        engine::PlayerPrefs::SetFolder(prefsDir);
        engine::PlayerPrefs::DeleteAll();
        // Three heading lines, then level and experience. UpExp is the total at which a level is
        // left: level 0 at 10, level 1 at 30, level 2 at 60. Level 3 is the highest, so reaching
        // its 100 leads nowhere further.
        TDExpTable::Parse(AsBytes("d\td\nint\tint\nLv\tUpExp\n0\t10\n1\t30\n2\t60\n3\t100\n"));
        auto& s = DataServices::S();
        // Starts from empty services, so a callback installed by an earlier test cannot reach into
        // this one.
        s = DataServices{};
        s.sendEvent = [this](int id, const std::vector<std::any>& args) { events.push_back({id, args}); };
        s.reportLevelUpNew = [this](int level) { levelReports.push_back(level); };
        // Merges into one map: a key sent again overwrites its value, so `common` shows the last
        // value sent for it.
        s.setCommonData = [this](const DataServices::CommonData& d) {
            for (const auto& kv : d) common[kv.first] = kv.second;
        };
        // Flattens a report to "asset:action:amount:balance", for example "freeze:get:1:1". The
        // last parameter is left out.
        s.reportAssetUpdate = [this](const std::string& a, const std::string& act, int amount, int balance, const std::string&) {
            assets.push_back(a + ":" + act + ":" + std::to_string(amount) + ":" + std::to_string(balance));
        };
        // The dirty flag belongs to the shared recorder, not to a document, so it has to be
        // cleared between tests.
        PlayerDataRecorder()->SetIsDirty(false);
    }
    void TearDown() override {
        // Global state a test may have changed, restored even when an assertion ended it early.
        vantor::DataClassHandler<GameData>::ResetStateForTests();
        // A static switch that the save-file tests turn off; left off, it would change how later
        // tests in the same process save.
        vantor::DataClassHandler<GameData>::ENCRY = true;
        engine::Paths::SetPersistentDataPath("");
        // Paths are cached, so the cache is dropped after the persistent path changes; otherwise
        // it would go on naming the scratch folder that is removed below.
        vantor::FilePath::ResetCache();
        DataServices::S() = DataServices{};
        // Tests make a local document current, and that object is gone once the test body ends.
        GameData::SetCurrent(nullptr);
        // Has to run while the scratch folder is still selected. After SetFolder() it would empty
        // the preferences of another folder.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetFolder("");
        engine::fs::Remove(prefsDir);
        WallClock::Reset();
    }
    // Adds the result of the comparison, 0 or 1, for each recorded event.
    int EventCount(vantor::EventID id) const {
        int n = 0;
        for (const auto& e : events) n += e.first == static_cast<int>(id);
        return n;
    }
    // Runs the two steps in the order that a start without a save needs: fill in the defaults,
    // then the repair after load. The document is not made current; a test that depends on that
    // does it itself.
    static GameData FreshInstall() {
        GameData data;
        data.InitWithEmptyData();
        data.OnDataLoadFinish();
        return data;
    }
    // Local time in milliseconds as text, the form in which the exit stamp is stored. The minutes
    // are widened to 64 bits before they are multiplied.
    static std::string LocalStampMinutesAgo(int minutes) {
        return std::to_string(WallClock::LocalNowMs() - int64_t{minutes} * 60 * 1000);
    }

    std::string prefsDir;
    // Event id and arguments in the order sent; a test reads the arguments back with any_cast and
    // must name the exact type.
    std::vector<std::pair<int, std::vector<std::any>>> events;
    std::vector<int> levelReports;
    std::map<std::string, std::string> common;
    std::vector<std::string> assets;
    datatest::LogCapture log;
};

}  // namespace

TEST_F(SavedRecords, FreshInstallDefaults) {
    GameData data = FreshInstall();
    EXPECT_TRUE(data.openEmoji);
    EXPECT_EQ(data.currentGameLevel, 1);
    EXPECT_EQ(data.curHead, 1);
    EXPECT_EQ(data.userName, "Player");
    EXPECT_EQ(data.headsUnlocked, std::vector<int>{1});
    EXPECT_EQ(data.unlockedBgIds, std::vector<int>{0});
    EXPECT_EQ(data.unlockedCardBackSkinIds, std::vector<int>{0});
    EXPECT_EQ(data.unlockedCardFrontSkinIds, std::vector<int>{0});
    EXPECT_EQ(data.beeOpenNum, 5);
    // 10 May 2024 is day 131, as 2024 is a leap year: 31 + 29 + 31 + 30 + 10.
    EXPECT_EQ(data.dayOfYear, WallClock::UtcNow().DayOfYear());
    EXPECT_EQ(data.lastPlayTimeString, "0");
    EXPECT_EQ(data.lastExitTimeString, "0");
    EXPECT_EQ(data.FirstPlayDate_Android, "2024-05-10");
    ASSERT_TRUE(data.ginRummySavedGame && data.reportData && data.propData && data.dayStreakData &&
                data.sevenDayLoginData && data.rankData && data.taskSaveDatas);
    // Left null on purpose; the first SetLevelTagWithIncomeData() call creates it.
    EXPECT_EQ(data.levelTagWithIncomeData, nullptr);
    EXPECT_EQ(data.rankData->lastBotRefreshDate, "2024-05-10");
    for (Prop p : {Prop::prop_undo, Prop::prop_cardtracker, Prop::prop_tip}) {
        EXPECT_EQ(data.propData->GetPropValue(p), 0);
        EXPECT_EQ(data.propData->GetPropHisValue(p), 0);
    }
    EXPECT_EQ(data.reportData->ipu_count + data.reportData->WinCount_Rounds + data.reportData->WinCount_Matches, 0);
    EXPECT_TRUE(data.GetIsDataDirty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Define::USER_VALUE_NEW_USER_KEY, 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(Define::USER_INSTALL_DATE_KEY), "2024-05-10");
    EXPECT_TRUE(log.has("InitWithEmptyData", engine::LogType::Warning));

    const auto& saved = *data.ginRummySavedGame;
    // A starting value for a minimum: the first finished match with fewer rounds replaces it, as
    // MatchStatistics shows with 7 and then 4.
    EXPECT_EQ(saved.minRoundsToWinMatch, 9999);
    EXPECT_EQ(saved.curGameWinTarget, -1);
    EXPECT_EQ(saved.lastNarrowWinTriggeredRound, -1);
    EXPECT_EQ(saved.winStreakRhythmTargetWinType, -1);
    EXPECT_EQ(saved.maxTurnsForInterference, 5);
    EXPECT_EQ(saved.cachedDifficultyForCurrentRound, 1);
    EXPECT_EQ(saved.cachedBoostedLevel, 1);
    // Unlike the report counters above, these three do not start from zero: together they make 3.
    EXPECT_EQ(saved.roundsInCurrentGame + saved.totalRoundsPlayed + saved.totalGamesPlayed, 3);
    EXPECT_TRUE(saved.isNewGame && saved.targetWinnerIsPlayer && saved.roundWinnerIsPlayer && saved.playerStarts);
    EXPECT_EQ(data.dayStreakData->streakResetCount, 1);
}

TEST_F(SavedRecords, ExistingInstallMarksAreNotReset) {
    // Stands for a player whose marks were written earlier. Creating a new document, for instance
    // after a lost save, must not turn that player into a new one.
    engine::PlayerPrefs::SetInt(Define::USER_VALUE_NEW_USER_KEY, 0);
    engine::PlayerPrefs::SetString(Define::USER_INSTALL_DATE_KEY, "2023-01-02");
    FreshInstall();
    // The default -1 tells a stored 0 from a key that was deleted.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Define::USER_VALUE_NEW_USER_KEY, -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(Define::USER_INSTALL_DATE_KEY), "2023-01-02");
}

TEST_F(SavedRecords, ExperienceAcrossSeveralLevelsAndAtTheTop) {
    GameData data = FreshInstall();
    GameData::SetCurrent(&data);
    events.clear();
    // From level 0 the total of 65 passes 10, 30 and 60 in one call, so the level has to be raised
    // in a loop and not by a single step.
    data.AddExp(65, "game_settlement", 0, -1);  // thresholds 10, 30, 60: level 3
    EXPECT_EQ(data.expNums, 65);
    EXPECT_EQ(data.playerLvNums, 3);
    // Analytics gets one report for each level passed, while the game gets a single level event
    // for the whole jump.
    EXPECT_EQ(levelReports, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(EventCount(vantor::EventID::OnAddExp), 1);
    EXPECT_EQ(EventCount(vantor::EventID::OnAddPlayerLv), 1);
    // Two events were sent; this picks the arguments of OnAddExp whichever of them came last.
    const auto& args = events.back().first == static_cast<int>(vantor::EventID::OnAddExp) ? events.back().second : events.front().second;
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(std::any_cast<int>(args[0]), 65);
    // The third argument tells whether the level changed; it is false in the second half, where
    // the level stays at 3.
    EXPECT_TRUE(std::any_cast<bool>(args[2]));
    EXPECT_EQ(common["gg_newexp"], "65");
    EXPECT_EQ(common["gg_levelupnew2"], "3");

    // At the highest level experience still grows, the level does not.
    levelReports.clear();
    events.clear();
    data.AddExp(500, "cheat", 0, -1);
    EXPECT_EQ(data.expNums, 565);
    EXPECT_EQ(data.playerLvNums, 3);
    EXPECT_TRUE(levelReports.empty());
    ASSERT_EQ(EventCount(vantor::EventID::OnAddExp), 1);
    EXPECT_FALSE(std::any_cast<bool>(events.back().second[2]));
}

// 5 is below the first threshold, so the level stays 0. The next call brings the total to 1000,
// far past the last threshold of 100, and the level must stop at the table's last row, 3.
TEST_F(SavedRecords, ExperiencePastTheLastThresholdReachesTheTop) {
    GameData data = FreshInstall();
    data.AddExp(5, "r", 0, -1);
    EXPECT_EQ(data.playerLvNums, 0);
    data.AddExp(995, "r", 0, -1);
    EXPECT_EQ(data.playerLvNums, 3);
}

TEST_F(SavedRecords, ExperienceEventWaitsForTheAnimationDelay) {
    float delayAsked = -1;
    std::function<void()> pending;
    // Keeps the delay and the callback instead of waiting, so the test decides when the time is
    // up.
    DataServices::S().callWithDelay = [&](float s, std::function<void()> fn) {
        delayAsked = s;
        pending = std::move(fn);
    };
    GameData data = FreshInstall();
    events.clear();
    // The third argument is the delay before the event. The fourth is not a delay for this call;
    // it travels inside the event as its second argument.
    data.AddExp(5, "r", 1.5f, 0.25f);
    EXPECT_FLOAT_EQ(delayAsked, 1.5f);
    // The experience is already added at this point; only the notice to listeners waits.
    EXPECT_EQ(EventCount(vantor::EventID::OnAddExp), 0);
    pending();
    ASSERT_EQ(EventCount(vantor::EventID::OnAddExp), 1);
    EXPECT_FLOAT_EQ(std::any_cast<float>(events.back().second[1]), 0.25f);
}

TEST_F(SavedRecords, DailyFirstGameWaitsThirtyMinutesAfterTheLastQuit) {
    GameData data = FreshInstall();
    EXPECT_FALSE(data.IsDailyFirstGameEligible()) << "never on the install day";

    // Moves the first play back by a day, since on the install day the rule refuses whatever the
    // other fields say.
    data.FirstPlayDate_Android = "2024-05-09";
    // A stamp of "0" means that no exit was recorded, so there is nothing to wait for.
    data.lastExitTimeString = "0";
    EXPECT_TRUE(data.IsDailyFirstGameEligible());
    data.lastExitTimeString = LocalStampMinutesAgo(29);
    EXPECT_FALSE(data.IsDailyFirstGameEligible());
    // The limit is inclusive: 29 minutes are too few, exactly 30 are enough.
    data.lastExitTimeString = LocalStampMinutesAgo(30);
    EXPECT_TRUE(data.IsDailyFirstGameEligible());
    data.lastExitTimeString = std::to_string((WallClock::LocalNowMs() - 31 * 60 * 1000) / 1000);  // seconds
    EXPECT_TRUE(data.IsDailyFirstGameEligible());
    // A stamp that cannot be read does not block the player; it counts like no recorded exit.
    data.lastExitTimeString = "not a time";
    EXPECT_TRUE(data.IsDailyFirstGameEligible());

    data.MarkDailyFirstGameCompleted();
    // Holds the local day, from Now(), whereas dayOfYear in the same document holds the UTC day.
    EXPECT_EQ(data.lastPlayDayOfYear, WallClock::Now().DayOfYear());
    EXPECT_FALSE(data.IsDailyFirstGameEligible()) << "already played today";
    // A day later the stored day differs from today's, which alone lifts the refusal.
    WallClock::Advance(TimeSpan::FromDays(1));
    EXPECT_TRUE(data.IsDailyFirstGameEligible());
}

TEST_F(SavedRecords, CoinsNeverGoBelowZero) {
    GameData data = FreshInstall();
    data.AddCoin(30, "gift", false);
    events.clear();
    // 30 - 50 would be -20, so the balance stops at 0. The total of spent coins still grows by the
    // full 50 asked for, not by the 30 that were there.
    data.AddCoin(-50, "spend", true);
    EXPECT_EQ(data.coinCount, 0);
    EXPECT_EQ(data.sumCostCoin, 50);
    EXPECT_EQ(data.sumGetCoin, 30);
    EXPECT_EQ(EventCount(vantor::EventID::OnCoinUpdate), 1);
}

TEST_F(SavedRecords, UnlocksAndTimeStamps) {
    GameData data = FreshInstall();
    data.UnlockBgSkin(2);
    // Unlocking the same background twice adds it once. Head 1 is in the list from the start, so
    // unlocking it changes nothing either.
    data.UnlockBgSkin(2);
    data.UnlockHead(1);
    EXPECT_EQ(data.unlockedBgIds, (std::vector<int>{0, 2}));
    EXPECT_EQ(data.headsUnlocked, std::vector<int>{1});
    data.SetCurHead(7);
    // The saved match holds its own copy of the avatar, which has to follow the choice made in the
    // document.
    EXPECT_EQ(data.ginRummySavedGame->playerAvatarID, 7);

    data.SetLastPlayTime("2000");
    // Cleared here so that the next check sees the effect of the older stamp alone.
    PlayerDataRecorder()->SetIsDirty(false);
    // The stamp only moves forward: 1999 lies before the stored 2000, so neither the value nor the
    // dirty flag changes.
    data.SetLastPlayTime("1999");
    EXPECT_EQ(data.lastPlayTimeString, "2000");
    EXPECT_FALSE(data.GetIsDataDirty());

    // The first call creates the record. There was no type before, so the previous one is Unknown.
    data.SetLevelTagWithIncomeData(2, UserValueType::High);
    EXPECT_EQ(data.levelTagWithIncomeData->lastUserType, UserValueType::Unknown);
    data.SetLevelTagWithIncomeData(3, UserValueType::High);
    EXPECT_EQ(data.levelTagWithIncomeData->Index, 3);
    // Index 3 is new but the type is still High, so the previous type is left alone. It moves only
    // when the type itself changes, as in the next call, where High becomes the previous type of
    // Low.
    EXPECT_EQ(data.levelTagWithIncomeData->lastUserType, UserValueType::Unknown);
    data.SetLevelTagWithIncomeData(3, UserValueType::Low);
    EXPECT_EQ(data.levelTagWithIncomeData->lastUserType, UserValueType::High);
}

TEST_F(SavedRecords, LoadOnAnotherDayStartsANewDay) {
    GameData data;
    // A save from day 20 opened on day 131, with most records missing. The flag that today's first
    // game was played and the streak's check belong to the old day and have to go.
    data.ReadJson(Json::parse(R"({"dayOfYear": 20, "isDailyFirstGamePlayed": true,
        "dayStreakData": {"todayChecked": true, "lastCheckDate": "2024-05-09"}})"));
    data.OnDataLoadFinish();
    EXPECT_FALSE(data.isDailyFirstGamePlayed);
    EXPECT_EQ(data.dayOfYear, WallClock::UtcNow().DayOfYear());
    EXPECT_FALSE(data.dayStreakData->todayChecked);
    EXPECT_EQ(data.dayStreakData->lastCheckDate, "2024-05-10");
    EXPECT_EQ(data.lastLoadDateUtc, "2024-05-10");
    EXPECT_EQ(data.propData->GetPropValue(Prop::prop_tip), 0) << "a file without props loads an empty prop record";
    ASSERT_NE(data.reportData, nullptr);
    EXPECT_EQ(data.rankData, nullptr) << "the ranking system creates its record";

    // The same day of the year one year later is a new day too.
    data.isDailyFirstGamePlayed = true;
    WallClock::SetFixedNow(DateTime(2025, 5, 10, 12, 0, 0, 0, DateTimeKind::Utc));
    // 10 May is day 131 in 2024 but day 130 in 2025. Storing the present number makes the day of
    // the year agree, so only the full date in lastLoadDateUtc can reveal that a new day has
    // begun.
    data.dayOfYear = WallClock::UtcNow().DayOfYear();
    data.OnDataLoadFinish();
    EXPECT_FALSE(data.isDailyFirstGamePlayed);

    // A second load on the same day changes nothing.
    data.isDailyFirstGamePlayed = true;
    // Both the day number and the full date now name today, so the repair after load has to leave
    // the day's progress alone.
    data.OnDataLoadFinish();
    EXPECT_TRUE(data.isDailyFirstGamePlayed);
}

TEST_F(SavedRecords, MatchStatistics) {
    GinGameSaveData s;
    s.InitWithEmptyData();
    // The arguments are the winning score, the rounds played and the target of the match.
    s.UpdateMatchEndStats(110, 7, 100);
    s.UpdateMatchEndStats(62, 4, 50);
    EXPECT_EQ(s.minRoundsToWinMatch, 4);
    EXPECT_EQ(s.highestMatchScore, 110);
    // One match to 100 and one to 50, each counted in its own group.
    EXPECT_EQ(s.totalCompleted100Matches + s.totalCompleted50Matches, 2);
    EXPECT_EQ(s.totalWins50Matches, 1);
    EXPECT_EQ(s.totalRounds50Matches, 4);
    // A target of 75 belongs to neither group, so no completed match is counted, yet 130 still
    // becomes the highest score.
    s.UpdateMatchEndStatsAIWin(130, 9, 75);
    EXPECT_EQ(s.highestMatchScore, 130);
    EXPECT_EQ(s.totalCompleted100Matches + s.totalCompleted50Matches, 2);
    s.UpdateMatchEndStatsAIWin(40, 5, 100);
    // When the opponent wins, the match counts as completed for its target, 2 by now, but the
    // player's wins stay at 1.
    EXPECT_EQ(s.totalWins100Matches, 1);
    EXPECT_EQ(s.totalCompleted100Matches, 2);
    EXPECT_EQ(s.minRoundsToWinMatch, 4);

    s.UpdateRoundWinStreak(5);
    PlayerDataRecorder()->SetIsDirty(false);
    // A shorter streak than the stored 5 is not a new maximum, and it must not mark the document
    // as changed.
    s.UpdateRoundWinStreak(3);
    EXPECT_EQ(s.maxConsecutiveRoundWins, 5);
    EXPECT_FALSE(s.GetIsDataDirty());

    s.roundTempLayOffCardJQK = 3;
    s.roundTempTakeCardFromDeck = 2;
    s.ResetRoundTempStats();
    EXPECT_EQ(s.roundTempLayOffCardJQK + s.roundTempTakeCardFromDeck, 0);
    EXPECT_EQ(PlayerSaveData("", 0, 0, false, false, -1, false).playerName, "Player");
}

TEST_F(SavedRecords, DayStreakAndLogin) {
    DayStreakData streak;
    // Index 3 is the last milestone, with a target of 15. Index 4 lies past the end, where the
    // target is 0 and all milestones count as completed.
    streak.currentMilestoneIndex = 3;
    EXPECT_EQ(streak.GetCurrentTarget(), 15);
    EXPECT_FALSE(streak.IsAllMilestonesCompleted());
    streak.currentMilestoneIndex = 4;
    EXPECT_EQ(streak.GetCurrentTarget(), 0);
    EXPECT_TRUE(streak.IsAllMilestonesCompleted());

    // No card has been earned yet, so a date that would otherwise qualify is refused.
    EXPECT_FALSE(streak.UseFreezeCard("2024-05-11"));
    streak.AddFreezeCard("1");
    EXPECT_EQ(streak.lastFreezeCardEarnDate, "2024-05-10");
    EXPECT_FALSE(streak.UseFreezeCard("2024-05-10")) << "a card covers only days after it was earned";
    EXPECT_FALSE(streak.UseFreezeCard("2024-05-09"));
    EXPECT_FALSE(streak.UseFreezeCard("garbage"));
    // The three refusals above must leave the card in place, or there would be nothing to spend
    // here.
    EXPECT_TRUE(streak.UseFreezeCard("2024-05-11"));
    EXPECT_EQ(streak.freezeCardCount, 0);
    // Only the gain and the one successful use are reported; the refused attempts leave no entry.
    EXPECT_EQ(assets, (std::vector<std::string>{"freeze:get:1:1", "freeze:cost:1:0"}));

    streak.todayChecked = true;
    // The new streak has no check date yet, so the first call takes today for a new day and clears
    // the check.
    streak.CheckNewDay();
    EXPECT_FALSE(streak.todayChecked);
    streak.MarkTodayChecked();
    streak.CheckNewDay();
    EXPECT_TRUE(streak.todayChecked) << "the same day clears the check only once";
    streak.AddCompletedDate("2024-05-10");
    streak.AddCompletedDate("2024-05-10");
    EXPECT_EQ(streak.completedDates.size(), 1u);
    // No milestone has been started, so there is no date to give, rather than an error or a
    // made-up day.
    EXPECT_FALSE(streak.GetMilestoneStartDateTime().has_value());
    streak.AdvanceMilestone("2024-05-11");
    EXPECT_EQ(streak.GetMilestoneStartDateTime()->Day(), 11);

    SevenDayLoginData login;
    login.GetReward();
    EXPECT_FALSE(login.IsGettedReward) << "nothing before the feature opens";
    login.OnOpenLogin();
    // Login days count from 0, so 6 is the seventh and last.
    login.CurrentLoginDay = 6;
    login.GetReward();
    login.NewDay();
    // The reward of the last day was taken, so the next day starts the cycle again at 0.
    EXPECT_EQ(login.CurrentLoginDay, 0);
    login.CurrentLoginDay = 3;
    login.NewDay();
    // Without a claimed reward NewDay() does not move on: the player finds the same day waiting.
    EXPECT_EQ(login.CurrentLoginDay, 3);
    EXPECT_FALSE(login.IsGettedReward);
}

TEST_F(SavedRecords, PropsRankAndReportCounters) {
    GameData data = FreshInstall();
    // Made current first, because a call on the prop record below also has to count in this
    // document's report record.
    GameData::SetCurrent(&data);
    events.clear();
    data.AddTipCount(3, "reward");
    data.propData->UseProp(Prop::prop_tip);
    // 3 received and 1 used leave 2. The history value counts what was received, so using a prop
    // does not lower it.
    EXPECT_EQ(data.propData->GetPropValue(Prop::prop_tip), 2);
    EXPECT_EQ(data.propData->GetPropHisValue(Prop::prop_tip), 3);
    EXPECT_EQ(data.reportData->propUsedTotal, 1);
    EXPECT_EQ(data.reportData->propUsedTotal_Tip, 1);
    // One event for the gain and one for the use.
    EXPECT_EQ(EventCount(vantor::EventID::OnPropValueChange), 2);
    EXPECT_EQ(assets.back(), "prop_tip:get:3:3");

    data.rankData->SetBots({BotPlayerData("a", "Ann", 3, 10)});
    PlayerDataRecorder()->SetIsDirty(false);
    // An unknown bot id only logs a warning: no record is created and nothing is marked for
    // saving.
    data.rankData->UpdateBotScore("zzz", 5);
    EXPECT_FALSE(data.GetIsDataDirty());
    EXPECT_EQ(data.rankData->GetCurrentOpponentBot("zzz"), nullptr);
    EXPECT_TRUE(log.has("[RankData] Bot with ID zzz not found in current tier bots.", engine::LogType::Warning));
    data.rankData->AddScore(12);
    EXPECT_EQ(common["gg_points"], "12");

    std::vector<std::string> custom;
    // Only one event name has a token. Of the four wins below, the third sends its event and the
    // others are dropped.
    DataServices::S().hasEventToken = [](const std::string& id) { return id == "levelup_3"; };
    DataServices::S().customEvent = [&](const std::string& id) { custom.push_back(id); };
    for (int i = 0; i < 4; ++i) data.reportData->AddWinCount_Rounds();
    EXPECT_EQ(custom, std::vector<std::string>{"levelup_3"});
    // The common data follows the wins whether or not a custom event was sent.
    EXPECT_EQ(common["gg_levelup"], "4");

    data.reportData->Addipu_reward();
    data.reportData->KnockCount = 4;
    data.reportData->AddDailyTaskRefreshDays();
    // Clears what belongs to a single round, such as the knocks. Round wins, rewarded views and
    // task refresh days run on across rounds.
    data.reportData->StartRound();
    EXPECT_EQ(data.reportData->KnockCount, 0);
    EXPECT_EQ(data.reportData->WinCount_Rounds, 4);
    EXPECT_EQ(data.reportData->ipu_reward, 1);
    EXPECT_EQ(data.reportData->dailyTaskRefreshDays, 1);

    data.reportData->SetCommonData();
    // Ten different keys in the map, counting those that earlier calls in this test sent.
    EXPECT_EQ(common.size(), 10u);
    EXPECT_EQ(common["gg_newexp"], "0");

    // An analytics service that throws does not undo the count.
    DataServices::S().setCommonData = [](const DataServices::CommonData&) { throw std::runtime_error("down"); };
    data.reportData->Addipu_count();
    EXPECT_EQ(data.reportData->ipu_count, 1);

    ReportData fresh;
    // Joins four strings, each "0" by default. They are texts, so this is a concatenation and not
    // a sum.
    EXPECT_EQ(fresh.extra_str_11 + fresh.extra_str_12 + fresh.extra_str_13 + fresh.extra_str_14, "0000");
    EXPECT_EQ(fresh.extra_str_1 + fresh.extra_str_9, "");
}

TEST_F(SavedRecords, JsonOfEveryRecordRoundTripsWithAbsentAndUnknownKeys) {
    GameData data = FreshInstall();
    data.expNums = 77;
    data.dailyGamePlayCount = {{3, 4}};
    data.currentUserType = Define::E_UserType::BoostReward;
    data.SetLevelTagWithIncomeData(1, UserValueType::Middle);
    data.rankData->SetBots({BotPlayerData("b1", "Bea", 4, 20)});
    data.rankData->playerTier = RankTier::Gold3;
    data.dayStreakData->completedDates = {"2024-05-09"};
    data.taskSaveDatas->dailyTasks.resize(1);
    data.taskSaveDatas->dailyTasks[0].taskType = TaskType::GetPointWin;
    data.taskSaveDatas->dailyTasks[0].refreshTimestamp = 1715292000;
    data.taskSaveDatas->achievements.resize(1);
    data.taskSaveDatas->achievements[0].stageCompleted = {true, false};
    auto& saved = *data.ginRummySavedGame;
    saved.playerName = "Ann";
    saved.thisPlayer = std::make_shared<PlayerSaveData>("Ann", 40, 2, false, true, -1, true);
    saved.thisPlayerHand = std::make_shared<HandSaveData>(std::vector<CardSaveData>{{5, 2, 7, false, false}});
    saved.deck = std::make_shared<DeckSaveData>(99, 31);
    saved.discardPile = std::make_shared<DiscardPileSaveData>();
    saved.undoSnapshots.resize(1);
    saved.undoSnapshots[0].actionType = UndoActionType::DiscardCard;
    saved.undoSnapshots[0].turnPhases = {3, 4};
    // The same hand object is held by the saved match and by the snapshot. It is written out in
    // both places, so after reading there are two equal hands instead of one shared object.
    saved.undoSnapshots[0].thisPlayerHand = saved.thisPlayerHand;

    Json first;
    data.WriteJson(first);
    EXPECT_EQ(first["doneGameLevel"], 0);
    // Null pointers and unset strings are written as null and not left out, so a save lists its
    // members whatever their state.
    EXPECT_EQ(first["ginRummySavedGame"]["otherPlayer"], nullptr);
    EXPECT_EQ(first["ginRummySavedGame"]["opponentID"], nullptr);
    // Enumerations are stored by number: Gold3 as 12, and GetPointWin below as 508. Changing an
    // enumerator's number would give existing saves another meaning.
    EXPECT_EQ(first["rankData"]["playerTier"], 12);
    // JSON member names are strings, so the integer key 3 becomes "3" and has to be turned back
    // when read.
    EXPECT_EQ(first["dailyGamePlayCount"]["3"], 4);
    EXPECT_EQ(first["taskSaveDatas"]["dailyTasks"][0]["taskType"], 508);
    EXPECT_FALSE(first.contains("useProp_Task_Count_Before"));

    GameData back;
    back.ReadJson(first);
    Json second;
    back.WriteJson(second);
    // Compares whole trees instead of single fields, so a member added later is covered without a
    // change here.
    EXPECT_EQ(first, second);

    // Absent keys keep the constructor's values; unknown ones are ignored.
    GameData sparse;
    // Leaves out members on both levels and adds unknown ones. "doneGameLevel" is worked out when
    // writing, so the 40 given here has no effect and currentGameLevel stays 1.
    sparse.ReadJson(Json::parse(R"({"expNums": 5, "futureKey": {"a": 1}, "doneGameLevel": 40,
        "ginRummySavedGame": {"isNewGame": false, "whatever": 1}, "reportData": {"ipu_count": 2}})"));
    EXPECT_EQ(sparse.expNums, 5);
    EXPECT_EQ(sparse.currentGameLevel, 1);
    EXPECT_EQ(sparse.userName, "Player");
    EXPECT_EQ(sparse.headsUnlocked, std::vector<int>{1});
    EXPECT_FALSE(sparse.ginRummySavedGame->isNewGame);
    EXPECT_EQ(sparse.ginRummySavedGame->minRoundsToWinMatch, 9999);
    EXPECT_EQ(sparse.reportData->extra_str_12, "0");
    // The sparse text names no prop record, and reading alone does not create one; that is left to
    // OnDataLoadFinish().
    EXPECT_EQ(sparse.propData, nullptr);
    // A present list replaces the default one.
    GameData lists;
    // The lists start with default entries. Appending would give {0, 0, 3}; replacing gives {0,
    // 3}, and an empty list clears the default head.
    lists.ReadJson(Json::parse(R"({"unlockedBgIds": [0, 3], "headsUnlocked": []})"));
    EXPECT_EQ(lists.unlockedBgIds, (std::vector<int>{0, 3}));
    EXPECT_TRUE(lists.headsUnlocked.empty());
    // A member of the wrong type is an error for the loader to handle.
    GameData wrong;
    // ReadJson() lets the exception out. It does not fall back by itself, so the loader can treat
    // the whole file as damaged.
    EXPECT_THROW(wrong.ReadJson(Json::parse(R"({"expNums": "many"})")), Json::exception);
}

TEST_F(SavedRecords, TheSaveTextHasTheTreesContentWithMembersInDeclarationOrder) {
    GameData data = FreshInstall();
    data.dailyGamePlayCount = {{3, 4}, {12, 1}};
    data.rankData->SetBots({BotPlayerData("b1", "Bea", 4, 20)});
    data.taskSaveDatas->achievements.resize(1);
    data.taskSaveDatas->achievements[0].stageCompleted = {true, false};
    auto& saved = *data.ginRummySavedGame;
    // A quotation mark has to be escaped and a letter outside ASCII has to survive the writer.
    saved.playerName = "Ann \"ä\"";
    saved.thisPlayerHand = std::make_shared<HandSaveData>(std::vector<CardSaveData>{{5, 2, 7, false, false}});

    vantor::JsonTextWriter w;
    WriteJsonText(w, data);
    const std::string text = std::move(w).Take();
    Json tree;
    data.WriteJson(tree);
    // Comparing parsed trees ignores member order, which is why the order gets its own checks
    // below.
    EXPECT_EQ(Json::parse(text), tree) << "the same members and values as the tree";

    // Each record's members come in the order its VisitFields lists them.
    const auto ordered = nlohmann::ordered_json::parse(text);
    auto keysOf = [](const nlohmann::ordered_json& o) {
        std::vector<std::string> keys;
        for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
        return keys;
    };
    std::vector<std::string> declared;
    // Runs the same visitor that defines the record's members and keeps only the names, so the
    // expected order follows the declaration by itself.
    GameData::VisitFields(data, [&](const char* k, const auto&) { declared.push_back(k); });
    declared.push_back("doneGameLevel");  // derived, written after the members
    EXPECT_EQ(keysOf(ordered), declared);
    declared.clear();
    GinGameSaveData::VisitFields(saved, [&](const char* k, const auto&) { declared.push_back(k); });
    EXPECT_EQ(keysOf(ordered["ginRummySavedGame"]), declared);
    EXPECT_EQ(*vantor::SerializeHelper::EncodeContent(data, false), text) << "the save file takes this text";

    // Read back member by member, the document gives the same tree (and the same text) again.
    GameData back;
    vantor::JsonTextReader reader(text);
    ReadJsonText(reader, back);
    reader.Finish();
    Json again;
    back.WriteJson(again);
    EXPECT_EQ(again, tree);
    vantor::JsonTextWriter w2;
    WriteJsonText(w2, back);
    // Stricter than the tree check above: order, escapes and the spelling of numbers have to match
    // as well, character for character.
    EXPECT_EQ(std::move(w2).Take(), text);
}

TEST_F(SavedRecords, DocumentSurvivesTheSaveFileAndAnUnreadableFileIsKeptAside) {
    using Owner = vantor::DataClassHandler<GameData>;
    // Lies inside the scratch folder, so TearDown() removes the save files along with the
    // preferences.
    const std::string dir = prefsDir + "/persistent";
    engine::Paths::SetPersistentDataPath(dir);
    vantor::FilePath::ResetCache();
    // The handler is static and may hold a document from an earlier test, so its state is dropped
    // before the new path is used.
    Owner::ResetStateForTests();
    // Keeps the save as plain text, so the test can later put its own text in place of the file.
    Owner::ENCRY = false;

    Owner::Load();
    ASSERT_NE(Owner::data(), nullptr);
    GameData::SetCurrent(Owner::data());
    Owner::data()->AddCoin(25, "gift", false);
    Owner::data()->ginRummySavedGame->opponentName = "Bea";
    ASSERT_TRUE(Owner::Save(false));
    // A successful save clears the dirty flag, so the next change can be told from the saved
    // state.
    EXPECT_FALSE(Owner::data()->GetIsDataDirty());
    Owner::data()->SetUserName("Ann");
    EXPECT_TRUE(Owner::data()->GetIsDataDirty()) << "a change in the tree marks the document";

    ASSERT_TRUE(Owner::Save(false));
    // Drops the document from memory, so the values checked after Load() can only come from the
    // file. The current pointer is cleared with it because it named that document.
    Owner::ResetStateForTests();
    GameData::SetCurrent(nullptr);
    Owner::Load();
    EXPECT_EQ(Owner::data()->coinCount, 25);
    EXPECT_EQ(Owner::data()->userName, "Ann");
    EXPECT_EQ(Owner::data()->ginRummySavedGame->opponentName, "Bea");
    // The change is made in a nested record. It marks the document only if reading the file has
    // tied that record to the shared recorder.
    Owner::data()->ginRummySavedGame->AddGinNum();
    EXPECT_TRUE(Owner::data()->GetIsDataDirty()) << "records read from the file are bound to the recorder";

    // An unreadable file: fresh data, the file kept aside, the install marks untouched.
    const std::string path = Owner::dataFilePath();
    Owner::ResetStateForTests();
    engine::fs::WriteAtomic(path, "{ not json");
    // A date other than today's 2024-05-10, so that writing the mark again during the fresh start
    // would show.
    engine::PlayerPrefs::SetString(Define::USER_INSTALL_DATE_KEY, "2020-02-02");
    Owner::Load();
    EXPECT_EQ(Owner::data()->coinCount, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(Define::USER_INSTALL_DATE_KEY), "2020-02-02");
    bool keptAside = false;
    // The complete name of the set-aside file is not fixed here, so the folder is searched for the
    // marker within the names.
    for (const auto& f : engine::fs::ListFiles(dir + "/cache", false)) keptAside |= f.find(".broken-") != std::string::npos;
    EXPECT_TRUE(keptAside);
}

namespace {

TEST_F(SavedRecords, ANumberThatDoesNotFitItsFieldIsDamagedDataNotAWrappedValue) {
    struct Case { const char* json; bool refused; int coins; };
    // The limits are met from both sides. Cut down to 32 bits, 4294967296 (2^32) would turn into 0
    // and -2147483649 into 2147483647, both plausible balances. 3.0 is whole and accepted, 2.5 is
    // not. The seed 9.9e18 lies above the largest signed 64-bit value, about 9.22e18.
    const Case cases[] = {
        {R"({"coinCount": 1e30})", true, 0},
        {R"({"coinCount": 4294967296})", true, 0},
        {R"({"coinCount": -2147483649})", true, 0},
        {R"({"coinCount": 18446744073709551615})", true, 0},
        {R"({"coinCount": 2.5})", true, 0},
        {R"({"coinCount": 3.0})", false, 3},
        {R"({"coinCount": -2147483648})", false, INT32_MIN},
        {R"({"currentUserType": 1e20})", true, 0},
        {R"({"reportData": {"extra_float_1": 1e300}})", false, 0},  // a double field holds it
        {R"({"ginRummySavedGame": {"deck": {"currentRandomSeed": 9.9e18}}})", true, 0},
    };
    for (const auto& c : cases) {
        // A new document for each row, so a balance read in one row cannot pass for the result of
        // the next.
        GameData data;
        if (c.refused) {
            EXPECT_THROW(data.ReadJson(Json::parse(c.json)), Json::exception) << c.json;
        } else {
            data.ReadJson(Json::parse(c.json));
            EXPECT_EQ(data.coinCount, c.coins) << c.json;
        }
    }

    // In a save file, such a number makes the file damaged: kept aside, defaults used.
    using Owner = vantor::DataClassHandler<GameData>;
    engine::Paths::SetPersistentDataPath(prefsDir + "/persistent");
    vantor::FilePath::ResetCache();
    Owner::ResetStateForTests();
    Owner::ENCRY = false;
    // Only the balance is out of range; the name is valid. The name still goes back to "Player"
    // below, because one bad member condemns the whole file and no part of it is mixed with
    // defaults.
    ASSERT_TRUE(engine::fs::WriteAtomic(Owner::dataFilePath(), R"({"coinCount": 1e30, "userName": "Ann"})"));
    Owner::Load();
    ASSERT_NE(Owner::data(), nullptr);
    EXPECT_EQ(Owner::data()->coinCount, 0);
    EXPECT_EQ(Owner::data()->userName, "Player");
    bool keptAside = false;
    for (const auto& f : engine::fs::ListFiles(prefsDir + "/persistent/cache", false))
        keptAside |= f.find(".broken-") != std::string::npos;
    EXPECT_TRUE(keptAside);
}

}  // namespace
