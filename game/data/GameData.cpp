/*
 * Builds, repairs and changes the single player document that the rest of the game reaches through
 * Current(). After a load, OnDataLoadFinish starts a new day if needed and creates several missing
 * records; a fresh install goes through InitWithEmptyData instead. The mutators change their
 * fields first, then mark the document dirty, and some also announce the change on the event bus.
 * Experience gains lead into the level-up path, and day tracking feeds the check for the first
 * game of the day. Nested records may be absent, so the code tests their pointers before using
 * them.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <any>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/core/extensions/CustomExtensions.h"
#include "framework/core/events/EventID.h"
#include "framework/core/text/Log.h"
#include "framework/res/TableConvert.h"
#include "game/data/DataServices.h"
#include "game/data/GameTables.h"

namespace gin {
namespace {

// A plain pointer that owns nothing: whoever calls SetCurrent must keep the document alive, or set
// null, for as long as it can be reached here.
GameData* g_current = nullptr;

// Without a wired event bus the event is dropped silently. Arguments travel as std::any, so a
// listener must cast to the exact types put in, in the same order.
void SendEvent(vantor::EventID id, const std::vector<std::any>& args = {}) {
    if (auto& send = DataServices::S().sendEvent) send(static_cast<int>(id), args);
}

bool Has(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Accepts one optional sign followed by at least one digit: "-12" passes, while "", "-" and "1.5"
// do not. It checks form only, not whether the number fits an integer type.
bool IsDecimal(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Text made only of blanks finds no first character and gives an empty string, which avoids a
// substr from npos.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

GameData* GameData::Current() { return g_current; }
// Both pointers must change together, because nested records look up their document through
// RecordDocument and other code uses Current().
void GameData::SetCurrent(GameData* data) {
    g_current = data;
    RecordDocument::SetCurrent(data);
}

ReportData* GameData::report() const { return reportData.get(); }
// Gives 0 while there is no rank record. InitWithEmptyData creates one, OnDataLoadFinish does not.
int GameData::rankScore() const { return rankData ? rankData->playerScore : 0; }
int GameData::experience() const { return expNums; }
int GameData::playerLevel() const { return playerLvNums; }

// Reading and writing share the VisitFields list, so a new saved member is added there once and
// both directions pick it up.
void GameData::ReadJson(const Json& j) {
    VisitFields(*this, [&](const char* k, auto& m) { json_fields::Read(j, k, m); });
}

void GameData::WriteJson(Json& j) const {
    VisitFields(*this, [&](const char* k, const auto& m) { json_fields::Write(j, k, m); });
    // Computed at the time of writing: a currentGameLevel of 7 is stored with a doneGameLevel of
    // 6.
    j["doneGameLevel"] = doneGameLevel();
}

// ---- fresh install and repair after load -----------------------------------------------------

void GameData::InitWithEmptyData() {
    vantor::Log::w("InitWithEmptyData");
    beeOpenNum = 5;
    reportData = std::make_shared<ReportData>();
    reportData->SetDataDirty();
    if (FirstPlayDate_Android.empty()) FirstPlayDate_Android = TodayUtcDate();
    if (!rankData) {
        rankData = std::make_shared<RankData>();
        rankData->InitWithEmptyData();
    }
    if (!ginRummySavedGame) {
        ginRummySavedGame = std::make_shared<GinGameSaveData>();
        ginRummySavedGame->InitWithEmptyData();
    }
    if (!propData) {
        propData = std::make_shared<PropData>();
        propData->InitWithEmptyData();
    }
    if (!dayStreakData) dayStreakData = std::make_shared<DayStreakData>();
    if (!sevenDayLoginData) sevenDayLoginData = std::make_shared<SevenDayLoginData>();
    // A reinstall that kept its preferences (or a document that could not be read) is not a
    // new user: the first-install marks stay as they were.
    if (!engine::PlayerPrefs::HasKey(Define::USER_VALUE_NEW_USER_KEY)) engine::PlayerPrefs::SetInt(Define::USER_VALUE_NEW_USER_KEY, 1);
    // The preference keeps the local date, whereas FirstPlayDate_Android above keeps the UTC date,
    // so the two can differ by a day.
    if (!engine::PlayerPrefs::HasKey(Define::USER_INSTALL_DATE_KEY))
        engine::PlayerPrefs::SetString(Define::USER_INSTALL_DATE_KEY, TodayLocalDate());
    SetDataDirty();
    // Runs last, with the document complete and marked dirty, so a failing reset is logged and
    // costs nothing already set up.
    try {
        if (auto& reset = DataServices::S().resetUserRevenueInfo) reset();
    } catch (const std::exception& e) {
        vantor::Log::e(std::string("InitWithEmptyData: ") + e.what());
    } catch (...) {
        vantor::Log::e("InitWithEmptyData: resetting the revenue information failed");
    }
}

void GameData::OnDataLoadFinish() {
    const engine::DateTime utcNow = engine::WallClock::UtcNow();
    const std::string today = utcNow.ToString("yyyy-MM-dd");
    // Files without a stored date fall back to the day number. The default of -1 matches no real
    // day, so such a document starts a new day.
    const bool newDay = lastLoadDateUtc.empty() ? dayOfYear != utcNow.DayOfYear() : lastLoadDateUtc != today;
    if (newDay) {
        NewDay();
        dayOfYear = utcNow.DayOfYear();
    }
    lastLoadDateUtc = today;
    if (FirstPlayDate_Android.empty()) FirstPlayDate_Android = today;
    if (!ginRummySavedGame) {
        ginRummySavedGame = std::make_shared<GinGameSaveData>();
        ginRummySavedGame->InitWithEmptyData();
    }
    // The record must exist before its own load step on the next line, which is called without a
    // null test.
    if (!propData) propData = std::make_shared<PropData>();
    propData->OnDataLoadFinish();
    if (!dayStreakData) dayStreakData = std::make_shared<DayStreakData>();
    if (!sevenDayLoginData) sevenDayLoginData = std::make_shared<SevenDayLoginData>();
    if (!reportData) {
        reportData = std::make_shared<ReportData>();
        reportData->SetDataDirty();
    }
    SetDataDirty();
}

// ---- progression ------------------------------------------------------------------------------

void GameData::AddExp(int count, const std::string& /*reason*/, float delayAnim, float delay) {
    // Experience is a running total that is not reduced on level-up. The search takes the first
    // level, from the current one upwards, whose threshold is still above the total. With
    // thresholds of 100 for level 0 and 250 for level 1, a total of 160 gives level 1, and exactly
    // 100 does too. Starting at the current level means a negative count never lowers the level.
    expNums += count;
    const int maxLevel = TDExpTable::GetMaxLevel();
    int newLevel = playerLvNums;
    bool found = false;
    for (int level = playerLvNums; level <= maxLevel; ++level) {
        if (expNums < TDExpTable::GetUpNeedExpByLv(level)) {
            newLevel = level;
            found = true;
            break;
        }
    }
    // Experience past the last threshold leaves the player at the highest level.
    if (!found && playerLvNums < maxLevel) newLevel = maxLevel;
    bool levelledUp = false;
    if (newLevel != playerLvNums) {
        AddPlayerLvNum(newLevel - playerLvNums);
        levelledUp = true;
    }
    SetDataDirty();
    // Captures the values of this call, so a delayed event still carries its own numbers (int,
    // float, bool). Only delayAnim postpones the event; delay is handed on to the listeners. The
    // totals are already updated when it fires.
    auto send = [count, delay, levelledUp] { SendEvent(vantor::EventID::OnAddExp, {count, delay, levelledUp}); };
    if (auto& later = DataServices::S().callWithDelay) later(delayAnim, send);
    else send();
    if (reportData) reportData->SetExp(expNums);
}

void GameData::AddPlayerLvNum(int add) {
    const int maxLevel = TDExpTable::GetMaxLevel();
    if (playerLvNums >= maxLevel) return;
    // Reports every level gained, not just the last: going from 3 by 2 reports 4 and then 5. Each
    // report has its own try, so one failure stops neither the next report nor the level change.
    for (int i = 1; i <= add; ++i) {
        try {
            if (auto& report = DataServices::S().reportLevelUpNew) report(playerLvNums + i);
        } catch (...) {
        }
    }
    playerLvNums = std::min(playerLvNums + add, maxLevel);
    SendEvent(vantor::EventID::OnAddPlayerLv);
    if (reportData) reportData->SetTaskLevel(playerLvNums);
    SetDataDirty();
}

void GameData::SetNormalLevel(int level) { currentGameLevel = level; SetDataDirty(); }
void GameData::AddGuideStep() { ++guideStep; SetDataDirty(); }
void GameData::SetGuideStep(int step) { guideStep = step; SetDataDirty(); }

// ---- settings and identity ------------------------------------------------------------------

void GameData::SetOpenGameSpeed(bool open) {
    openGameSpeed = open;
    SetDataDirty();
    // Sent after the field is set, so listeners that read the document see the new value. It is
    // sent even if the value did not change.
    SendEvent(vantor::EventID::OnGameSpeedChange);
}
void GameData::SetOpenEmoji(bool open) { openEmoji = open; SetDataDirty(); }
void GameData::SetUserName(const std::string& name) { userName = name; SetDataDirty(); }

void GameData::SetCurHead(int head) {
    curHead = head;
    // The saved match holds its own copy of the avatar, which would otherwise keep the old one.
    if (ginRummySavedGame) ginRummySavedGame->playerAvatarID = head;
    SetDataDirty();
}

void GameData::UnlockHead(int head) {
    // A repeated unlock adds no duplicate and leaves the document unmarked; the theme unlocks
    // below work the same way.
    if (Has(headsUnlocked, head)) return;
    headsUnlocked.push_back(head);
    SetDataDirty();
}
bool GameData::IsHeadUnlocked(int head) const { return Has(headsUnlocked, head); }
void GameData::SetHasFirstFreeTripleReward() { hasFirstFreeTripleReward = true; SetDataDirty(); }

// ---- themes -----------------------------------------------------------------------------------

void GameData::SetCardFrontSkinIdSaveData(int id) { cardFrontSkinId = id; SetDataDirty(); }
void GameData::SetCardBackSkinIdSaveData(int id) { cardBackSkinId = id; SetDataDirty(); }
void GameData::SetBgIdSaveData(int id) { bgId = id; SetDataDirty(); }
bool GameData::IsBgSkinUnlocked(int id) const { return Has(unlockedBgIds, id); }
bool GameData::IsCardBackSkinUnlocked(int id) const { return Has(unlockedCardBackSkinIds, id); }
bool GameData::IsCardFrontSkinUnlocked(int id) const { return Has(unlockedCardFrontSkinIds, id); }

void GameData::UnlockBgSkin(int id) {
    if (Has(unlockedBgIds, id)) return;
    unlockedBgIds.push_back(id);
    SetDataDirty();
}
void GameData::UnlockCardBackSkin(int id) {
    if (Has(unlockedCardBackSkinIds, id)) return;
    unlockedCardBackSkinIds.push_back(id);
    SetDataDirty();
}
void GameData::UnlockCardFrontSkin(int id) {
    if (Has(unlockedCardFrontSkinIds, id)) return;
    unlockedCardFrontSkinIds.push_back(id);
    SetDataDirty();
}

// ---- coins and props ------------------------------------------------------------------------

void GameData::AddCoin(int count, const std::string& /*source*/, bool needEvent) {
    // A negative count spends, and the balance stops at 0. The sums take the amount asked for:
    // with 30 coins, -50 leaves 0 and adds 50 to sumCostCoin.
    coinCount = std::max(0, coinCount + count);
    if (count > 0) sumGetCoin += count;
    else sumCostCoin += -count;
    SetDataDirty();
    if (needEvent) SendEvent(vantor::EventID::OnCoinUpdate);
}

void GameData::AddReverseCount(int count, const std::string& source) {
    // Creates a missing record on the spot so that the grant is not lost, as do the two methods
    // below.
    if (!propData) propData = std::make_shared<PropData>();
    propData->AddProp(Prop::prop_undo, count, source, false);
    SetDataDirty();
}
void GameData::AddCardTrackerCount(int count, const std::string& source) {
    if (!propData) propData = std::make_shared<PropData>();
    propData->AddProp(Prop::prop_cardtracker, count, source, false);
    SetDataDirty();
}
void GameData::AddTipCount(int count, const std::string& source) {
    if (!propData) propData = std::make_shared<PropData>();
    propData->AddProp(Prop::prop_tip, count, source, false);
    SetDataDirty();
}

// ---- saved match ------------------------------------------------------------------------------

void GameData::SetGinRummySavedGame(std::shared_ptr<GinGameSaveData> saved) {
    ginRummySavedGame = std::move(saved);
    SetDataDirty();
}
void GameData::ClearGinRummySavedGame() {
    ginRummySavedGame.reset();
    SetDataDirty();
}

// ---- first game of the day --------------------------------------------------------------------

std::optional<engine::DateTime> GameData::ParseTimeStringToUtc(const std::string& s) {
    const std::string t = Trim(s);
    // No recorded time reads as very long ago, which callers can tell apart from unreadable text,
    // for which the result is none.
    if (t.empty() || t == "0") return engine::DateTime::MinValue();
    if (!IsDecimal(t)) {
        auto d = engine::DateTime::Parse(t);
        if (!d) return std::nullopt;
        return d->ToUniversalTime();
    }
    const int64_t n = vantor::TableConvert::ToInt64(t);
    if (n == 0 && t != "0") return std::nullopt;  // outside the 64-bit range
    // Length decides the unit: "1700000000" has 10 characters and is taken as seconds,
    // "1700000000000" has 13 and is taken as milliseconds.
    const int64_t ms = t.size() <= 10 ? n * 1000 : n;
    return engine::DateTime::FromUnixMs(ms, engine::DateTimeKind::Utc);
}

bool GameData::IsDailyFirstGameEligible() const {
    const engine::DateTime now = engine::WallClock::Now();
    if (!FirstPlayDate_Android.empty()) {
        // A value that is not a date (never written by the game) does not block the check.
        if (auto installed = engine::DateTime::Parse(FirstPlayDate_Android)) {
            // The install day itself never qualifies: the same date gives 0 days and is refused,
            // the next date gives 1 and goes on. An install date in the future is refused too.
            if ((now.Date() - installed->Date()).Days() <= 0) return false;
        }
    }
    // The flag counts only together with today's day number, so one left set from yesterday in a
    // game that kept running does not block today.
    if (now.DayOfYear() == lastPlayDayOfYear && isDailyFirstGamePlayed) return false;
    if (lastExitTimeString.empty() || lastExitTimeString == "0") return true;
    auto exited = ParseTimeStringToUtc(lastExitTimeString);
    // Unreadable exit text is treated like a missing one and does not hold the player back.
    if (!exited) return true;
    return (now - *exited).TotalMinutes() >= 30.0;
}

// Stores both halves of the test in IsDailyFirstGameEligible, using the same clock for the day
// number.
void GameData::MarkDailyFirstGameCompleted() {
    const int today = engine::WallClock::Now().DayOfYear();
    if (today != lastPlayDayOfYear) lastPlayDayOfYear = today;
    isDailyFirstGamePlayed = true;
    SetDataDirty();
}

// ---- day handling -----------------------------------------------------------------------------

void GameData::NewDay() {
    isDailyFirstGamePlayed = false;
    if (dayStreakData) dayStreakData->CheckNewDay();
}

void GameData::SetLastPlayTime(const std::string& time) {
    // The time only moves forward: with "200" stored, "150" or another "200" is ignored and
    // nothing is marked for saving.
    if (vantor::TableConvert::ToInt64(time) <= vantor::TableConvert::ToInt64(lastPlayTimeString)) return;
    lastPlayTimeString = time;
    SetDataDirty();
}

void GameData::SetLastExitTime(const std::string& time) { lastExitTimeString = time; SetDataDirty(); }

void GameData::ResetDailyParams() {
    if (vantor::CustomExtensions::CheckIsNewDay("Gameplay_StartDate") >= 1) SetDataDirty();
}

engine::TimeSpan GameData::GetNextDayTimeSpan() const {
    const engine::DateTime now = engine::WallClock::Now();
    // Time left until the next midnight of the clock: 1 h 30 min at 22:30, and a full 24 hours at
    // midnight exactly, so never zero.
    return now.Date().AddDays(1) - now;
}

// ---- user value ---------------------------------------------------------------------------------

void GameData::SetLevelTagWithIncomeData(int index, UserValueType type) {
    // The tag is stored before the pacing is re-applied, so anything that reads the record during
    // that call finds the new class.
    if (levelTagWithIncomeData) levelTagWithIncomeData->SetLevelTag(index, type);
    else levelTagWithIncomeData = std::make_shared<LevelTagWithIncomeData>(index, type);
    SetDataDirty();
    if (auto& change = DataServices::S().changeInterConfig) change(true);
}

// ---- facilities ---------------------------------------------------------------------------------

void GameData::SetBeeOpenNum(int num) { beeOpenNum = std::max(0, beeOpenNum - num); SetDataDirty(); }
void GameData::SetLevelConfigFileName(const std::string& name) { levelConfig_FileName = name; SetDataDirty(); }
// Zero is a reset, any other value is added: from 4, passing 3 gives 7 and passing 0 gives 0. The
// theme counter below follows the same rule.
void GameData::AddPassLevelBoxRewardLevel(int level) {
    passLevelBoxRewardLevel = level == 0 ? 0 : passLevelBoxRewardLevel + level;
    SetDataDirty();
}
void GameData::AddPassLevelThemeRewardLevel(int level) {
    passLevelThemeRewardLevel = level == 0 ? 0 : passLevelThemeRewardLevel + level;
    SetDataDirty();
}
void GameData::AddUsePropTaskCount(int add) { usePropTaskCount += add; SetDataDirty(); }
void GameData::SetUsePropTaskCount(int count) { usePropTaskCount = count; SetDataDirty(); }

}  // namespace gin
