/*
 * Changes the player's saved records in memory and passes selected changes on to analytics and
 * game hooks. The hooks are optional functions held by the DataServices singleton and are skipped
 * when unset. Records reach the analytics counters through RecordDocument::Current, so a used prop
 * or a new rank score gets to ReportData only while a document is registered. PropData keeps
 * lookup maps beside its saved lists, and OnDataLoadFinish must rebuild them after a load before
 * counts are read.
 */
#include "game/data/PlayerRecords.h"

#include <algorithm>

#include "engine/time/WallClock.h"
#include "framework/core/events/EventID.h"
#include "framework/core/text/Log.h"
#include "game/data/DataServices.h"

namespace gin {
namespace {

// Calls an analytics service; what it throws is dropped.
template <class Fn, class... A>
void Guarded(const Fn& fn, A&&... args) {
    if (!fn) return;
    try {
        fn(std::forward<A>(args)...);
    } catch (...) {
    }
}

// An exception from the handler reaches the caller here, unlike in Guarded; both callers send
// last, after the data is changed and marked dirty.
void SendEvent(int id, const std::vector<std::any>& args = {}) {
    if (auto& send = DataServices::S().sendEvent) send(id, args);
}

// Cuts off the time of day so that comparisons work on whole days. Empty and unparsable text both
// give nullopt, so a caller can't tell them apart.
std::optional<engine::DateTime> DatePart(const std::string& text) {
    if (text.empty()) return std::nullopt;
    auto d = engine::DateTime::Parse(text);
    if (!d) return std::nullopt;
    return d->Date();
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

DataDirtyRecorder* PlayerDataRecorder() {
    // Built on the first call and alive until the program ends; callers share this one instance
    // and must not delete it.
    static DataDirtyRecorder recorder;
    return &recorder;
}

DataServices& DataServices::S() {
    static DataServices services;
    return services;
}

// The fixed-width text lets two dates be compared as strings. The streak uses the local date and
// the bot refresh the UTC date, so the two can name different days at the same moment.
std::string TodayLocalDate() { return engine::WallClock::Now().ToString("yyyy-MM-dd"); }
std::string TodayUtcDate() { return engine::WallClock::UtcNow().ToString("yyyy-MM-dd"); }

// ---- DayStreakData ----------------------------------------------------------------------------

int DayStreakData::GetCurrentTarget() const {
    // Keeps the index inside the four targets: index 1 gives 7, index 4 gives 0.
    if (currentMilestoneIndex < 0 || currentMilestoneIndex >= 4) return 0;
    return MilestoneTargets[currentMilestoneIndex];
}

void DayStreakData::CheckNewDay() {
    const std::string today = TodayLocalDate();
    // Any difference counts as a new day, even a clock set back. A repeat call on the same day
    // changes nothing and leaves the record unmarked.
    if (today == lastCheckDate) return;
    todayChecked = false;
    lastCheckDate = today;
    SetDataDirty();
}

void DayStreakData::MarkTodayChecked() {
    todayChecked = true;
    // Storing the date along with the check keeps a later CheckNewDay on the same day from
    // clearing it.
    lastCheckDate = TodayLocalDate();
    SetDataDirty();
}

void DayStreakData::AddCompletedDate(const std::string& dateStr) {
    // Dates are matched as exact text and kept once, in the order they were added.
    if (Contains(completedDates, dateStr)) return;
    completedDates.push_back(dateStr);
    SetDataDirty();
}

void DayStreakData::AddFrozenDate(const std::string& dateStr) {
    if (Contains(frozenDates, dateStr)) return;
    frozenDates.push_back(dateStr);
    SetDataDirty();
}

bool DayStreakData::IsDateCompleted(const std::string& dateStr) const { return Contains(completedDates, dateStr); }
bool DayStreakData::IsDateFrozen(const std::string& dateStr) const { return Contains(frozenDates, dateStr); }

// All checks come before the first change, so false means the record is untouched. Success only
// takes the card away; entering the day in frozenDates is a separate AddFrozenDate call.
bool DayStreakData::UseFreezeCard(const std::string& targetDateStr) {
    if (freezeCardCount <= 0) return false;
    // Without an earn date there is nothing to compare, so the target isn't even parsed and the
    // card is spent.
    if (!lastFreezeCardEarnDate.empty()) {
        auto earned = DatePart(lastFreezeCardEarnDate);
        auto target = DatePart(targetDateStr);
        // The target must be strictly later: a card earned on the 10th is refused for the 10th and
        // accepted for the 11th.
        if (!earned || !target || *target <= *earned) return false;
    }
    --freezeCardCount;
    Guarded(DataServices::S().reportAssetUpdate, "freeze", "cost", 1, freezeCardCount, "freeze");
    SetDataDirty();
    return true;
}

void DayStreakData::AddFreezeCard(const std::string& source) {
    ++freezeCardCount;
    // One date stands for the whole stock, so earning another card also moves the limit for the
    // cards already held.
    lastFreezeCardEarnDate = TodayLocalDate();
    Guarded(DataServices::S().reportAssetUpdate, "freeze", "get", 1, freezeCardCount, source);
    SetDataDirty();
}

void DayStreakData::AdvanceMilestone(const std::string& newStartDate) {
    milestoneStartDate = newStartDate;
    // The index has no upper cap; from 4 on, GetCurrentTarget gives 0 and IsAllMilestonesCompleted
    // stays true.
    ++currentMilestoneIndex;
    SetDataDirty();
}

std::optional<engine::DateTime> DayStreakData::GetMilestoneStartDateTime() const { return DatePart(milestoneStartDate); }

// ---- SevenDayLoginData ------------------------------------------------------------------------

void SevenDayLoginData::OnOpenLogin() {
    IsOpen = true;
    SetDataDirty();
}

void SevenDayLoginData::GetReward() {
    // Before OnOpenLogin the flag can't be set, so NewDay can't advance either.
    if (!IsOpen) return;
    IsGettedReward = true;
    SetDataDirty();
}

void SevenDayLoginData::NewDay() {
    // Must run before the flag is cleared, since the flag decides the step. Day 2 untaken stays 2;
    // day 6 taken becomes 7 and wraps to 0. No date is checked here, so the caller must call this
    // once per day.
    if (IsGettedReward) ++CurrentLoginDay;
    IsGettedReward = false;
    if (CurrentLoginDay > 6) CurrentLoginDay = 0;
    SetDataDirty();
}

// ---- RankData ---------------------------------------------------------------------------------

void RankData::InitWithEmptyData() {
    playerScore = 0;
    playerTier = RankTier::Novice;
    currentTierBots.clear();
    lastBotRefreshDate = TodayUtcDate();
    SetDataDirty();
}

void RankData::OnDataLoadFinish() {
    if (lastBotRefreshDate.empty()) lastBotRefreshDate = TodayUtcDate();
}

void RankData::AddScore(int points) {
    playerScore += points;
    // ReportData::AddScore expects a total, not a difference: a score of 100 plus 20 points passes
    // 120.
    if (auto* doc = RecordDocument::Current(); doc && doc->report()) doc->report()->AddScore(playerScore);
    SetDataDirty();
}

void RankData::UpdatePlayerTier(RankTier newTier) {
    playerTier = newTier;
    SetDataDirty();
}

void RankData::SetCurrentOpponentBot(const std::string& botId) {
    currentOpponentBotId = botId;
    SetDataDirty();
}

void RankData::ClearCurrentOpponent() {
    currentOpponentBotId.clear();
    SetDataDirty();
}

void RankData::SetBots(std::vector<BotPlayerData> bots) {
    currentTierBots = std::move(bots);
    SetDataDirty();
}

void RankData::UpdateLastRefreshDate(const std::string& date) {
    lastBotRefreshDate = date;
    SetDataDirty();
}

void RankData::UpdateBotScore(const std::string& botId, int newScore) {
    for (auto& bot : currentTierBots) {
        if (bot.botId != botId) continue;
        bot.score = newScore;
        SetDataDirty();
        return;
    }
}

// Searches for the id passed in, not for currentOpponentBotId. The pointer leads into
// currentTierBots, so it must not be kept across SetBots or InitWithEmptyData, and a change made
// through it doesn't mark the record dirty.
BotPlayerData* RankData::GetCurrentOpponentBot(const std::string& botId) {
    for (auto& bot : currentTierBots)
        if (bot.botId == botId) return &bot;
    vantor::Log::w("[RankData] Bot with ID " + botId + " not found in current tier bots.");
    return nullptr;
}

// ---- PropData ---------------------------------------------------------------------------------

void PropData::InitWithEmptyData() {
    // The two lists hold the props in different orders, so an index into one is no use in the
    // other; each gets its own lookup.
    propValues = {{Prop::prop_undo, 0}, {Prop::prop_cardtracker, 0}, {Prop::prop_tip, 0}};
    propHisValues = {{Prop::prop_cardtracker, 0}, {Prop::prop_undo, 0}, {Prop::prop_tip, 0}};
    OnDataLoadFinish();
}

void PropData::OnDataLoadFinish() {
    // Must be emptied first, because emplace doesn't overwrite and old indexes would survive a
    // reload. For the same reason the first of two entries with the same type wins.
    m_Values.clear();
    m_HisValues.clear();
    for (size_t i = 0; i < propValues.size(); ++i) m_Values.emplace(propValues[i].type, i);
    for (size_t i = 0; i < propHisValues.size(); ++i) m_HisValues.emplace(propHisValues[i].type, i);
}

PropValue& PropData::Entry(std::vector<PropValue>& list, std::map<Prop, size_t>& lookup, Prop prop) {
    auto it = lookup.find(prop);
    // The lists are public and can change without the lookup, so a found index is checked for
    // range and type. A missing or stale one leads to a new entry at 0, and the lookup then points
    // there. The returned reference holds only until the same list grows.
    if (it != lookup.end() && it->second < list.size() && list[it->second].type == prop) return list[it->second];
    list.push_back({prop, 0});
    lookup[prop] = list.size() - 1;
    return list.back();
}

void PropData::AddProp(Prop prop, int value, const std::string& source, bool /*needDot*/) {
    PropValue& current = Entry(propValues, m_Values, prop);
    current.value += value;
    // This call can only grow the other list, so the reference in current stays valid.
    Entry(propHisValues, m_HisValues, prop).value += value;
    Guarded(DataServices::S().reportAssetUpdate, std::string(ToString(prop)), "get", value, current.value, source);
    SetDataDirty();
    SendEvent(static_cast<int>(vantor::EventID::OnPropValueChange));
}

int PropData::GetPropValue(Prop prop) const {
    // Unlike Entry, this adds nothing and checks only the index range, not the type, so the lookup
    // must be in step with the list.
    auto it = m_Values.find(prop);
    return it != m_Values.end() && it->second < propValues.size() ? propValues[it->second].value : 0;
}

int PropData::GetPropHisValue(Prop prop) const {
    auto it = m_HisValues.find(prop);
    return it != m_HisValues.end() && it->second < propHisValues.size() ? propHisValues[it->second].value : 0;
}

void PropData::UseProp(Prop prop) {
    // There is no lower bound: a count of 0 becomes -1. The lifetime total stays as it is, since
    // it counts props gained.
    Entry(propValues, m_Values, prop).value -= 1;
    if (auto* doc = RecordDocument::Current(); doc && doc->report()) {
        // These counters cover one round, as StartRound zeroes them.
        ReportData& r = *doc->report();
        r.propUsedTotal += 1;
        if (prop == Prop::prop_tip) r.propUsedTotal_Tip += 1;
        if (prop == Prop::prop_cardtracker) r.propUsedTotal_CardTracker += 1;
        if (prop == Prop::prop_undo) r.propUsedTotal_Undo += 1;
    }
    Guarded(DataServices::S().reportPropUsed, prop);
    SetDataDirty();
    SendEvent(static_cast<int>(vantor::EventID::OnPropValueChange));
}

// ---- LevelTagWithIncomeData ---------------------------------------------------------------------

void LevelTagWithIncomeData::SetLevelTag(int index, UserValueType usertype) {
    Index = index;
    // Setting the same type again must not touch lastUserType, or the previous type would be lost:
    // after types A, B, B the last one is still A.
    if (usertype != userType) {
        lastUserType = userType;
        userType = usertype;
    }
}

// ---- RecordDocument -------------------------------------------------------------------------

namespace {
RecordDocument* g_document = nullptr;
}  // namespace

RecordDocument* RecordDocument::Current() { return g_document; }
// Keeps the bare pointer without owning it, so the document must be replaced or cleared here
// before it is destroyed.
void RecordDocument::SetCurrent(RecordDocument* document) { g_document = document; }

// ---- ReportData -------------------------------------------------------------------------------

void ReportData::Push(const char* name, int value) {
    // Sends a map with a single entry, the number as text; storing the counter is left to the
    // caller.
    Guarded(DataServices::S().setCommonData, DataServices::CommonData{{name, std::to_string(value)}});
}

// The three counters go up before the push, so the value sent includes the new one.
void ReportData::Addipu_count() { ++ipu_count; SetDataDirty(); Push("gg_IPU", ipu_count); }
void ReportData::Addipu_reward() { ++ipu_reward; SetDataDirty(); Push("gg_IPU_reward", ipu_reward); }
void ReportData::Addipu_inter() { ++ipu_inter; SetDataDirty(); Push("gg_IPU_inter", ipu_inter); }

void ReportData::AddWinCount_Rounds() {
    ++WinCount_Rounds;
    auto& s = DataServices::S();
    Guarded(s.reportLevelUp, WinCount_Rounds);
    const std::string id = "levelup_" + std::to_string(WinCount_Rounds);
    try {
        // The fifth win asks for "levelup_5", and the event is sent only if a token exists for
        // that id. Dropping what either call throws lets the push and the dirty mark below still
        // run.
        if (s.hasEventToken && s.hasEventToken(id) && s.customEvent) s.customEvent(id);
    } catch (...) {
    }
    Push("gg_levelup", WinCount_Rounds);
    SetDataDirty();
}

// The total is passed on but not kept in this record; SetCommonData asks the services for it
// afresh.
void ReportData::SetStartTotal_Rounds(int total) { Push("gg_total_rounds", total); SetDataDirty(); }
void ReportData::AddWinCount_Matches() { ++WinCount_Matches; Push("gg_success_matches", WinCount_Matches); SetDataDirty(); }
void ReportData::SetStartTotal_Matches(int total) { Push("gg_total_matches", total); SetDataDirty(); }

// Sends the whole set in one map under the same names as the single pushes, so a renamed parameter
// must change in both places.
void ReportData::SetCommonData() {
    auto& s = DataServices::S();
    const RecordDocument* doc = RecordDocument::Current();
    // A source that is unset or throws counts as 0, so the other parameters are still sent.
    auto count = [](const std::function<int()>& fn) {
        try {
            return fn ? fn() : 0;
        } catch (...) {
            return 0;
        }
    };
    const int points = doc ? doc->rankScore() : 0;
    DataServices::CommonData map = {
        {"gg_levelup", std::to_string(WinCount_Rounds)},
        {"gg_total_rounds", std::to_string(count(s.totalRoundsCount))},
        {"gg_success_matches", std::to_string(WinCount_Matches)},
        {"gg_total_matches", std::to_string(count(s.currentGameNumber))},
        {"gg_IPU", std::to_string(ipu_count)},
        {"gg_IPU_reward", std::to_string(ipu_reward)},
        {"gg_IPU_inter", std::to_string(ipu_inter)},
        {"gg_points", std::to_string(points)},
        {"gg_newexp", std::to_string(doc ? doc->experience() : 0)},
        {"gg_levelupnew2", std::to_string(doc ? doc->playerLevel() : 0)},
    };
    Guarded(s.setCommonData, map);
}

void ReportData::SetExp(int curExp) { Push("gg_newexp", curExp); }
void ReportData::SetTaskLevel(int curLevel) { Push("gg_levelupnew2", curLevel); }
void ReportData::AddScore(int curScore) { Push("gg_points", curScore); }

void ReportData::StartRound() {
    // Only the round's own counters are reset; wins, ipu counts and the extra strings carry over.
    // This comes before the hooks, so a hook that reads the counters sees the new round's zeros.
    firstRoundStepCount = 0;
    level_time = propUsedTotal = propUsedTotal_Tip = propUsedTotal_Undo = propUsedTotal_CardTracker = 0;
    KnockCount = playValue = 0;
    SetDataDirty();
    if (auto& pause = DataServices::S().setGamePause) pause(false);
    Guarded(DataServices::S().reportGameStart);
}

// The round's counters are left standing and can still be read until the next StartRound.
void ReportData::EndRound() {
    SetDataDirty();
    if (auto& pause = DataServices::S().setGamePause) pause(true);
}

void ReportData::AddLevelTime(int time) { level_time += time; SetDataDirty(); }
void ReportData::AddKnockCount() { ++KnockCount; SetDataDirty(); }
void ReportData::AddPlayValue(int value) { playValue += value; SetDataDirty(); }
void ReportData::IncrementFirstRoundStep() { ++firstRoundStepCount; SetDataDirty(); }
void ReportData::AddDailyTaskRefreshDays() { ++dailyTaskRefreshDays; SetDataDirty(); }

void ReportData::SaveGameInfo(std::string s1, std::string s2, std::string s3, std::string s4, std::string s5, std::string s9,
                              std::string s11, std::string s12, std::string s13, std::string s14, double f1) {
    // Arguments go by number, not position: there is no 6, 7, 8 or 10, so the sixth string fills
    // extra_str_9 and the seventh extra_str_11.
    extra_str_1 = std::move(s1);
    extra_str_2 = std::move(s2);
    extra_str_3 = std::move(s3);
    extra_str_4 = std::move(s4);
    extra_str_5 = std::move(s5);
    extra_str_9 = std::move(s9);
    extra_str_11 = std::move(s11);
    extra_str_12 = std::move(s12);
    extra_str_13 = std::move(s13);
    extra_str_14 = std::move(s14);
    extra_float_1 = f1;
    SetDataDirty();
}

void ReportData::InitDatas() {
    // Clears just the counters that StartRound leaves alone, and pushes nothing to analytics.
    ipu_count = ipu_reward = ipu_inter = WinCount_Rounds = WinCount_Matches = 0;
    SetDataDirty();
}

}  // namespace gin
