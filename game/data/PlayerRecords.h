#pragma once
// The nested records of the saved player document: day streak, seven-day login, tasks and
// achievements, ranking, props, the user-value tag and the analytics counters. Each change
// marks the document dirty through the shared recorder. JSON members are the fields' own names;
// enumerations are integers; dates are "yyyy-MM-dd" texts.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "framework/core/serialization/JsonText.h"
#include "framework/core/serialization/JsonTextReader.h"
#include "game/data/DataEnums.h"
#include "game/data/JsonFields.h"
#include "game/data/RecordBase.h"

namespace gin {

using json_fields::Json;

// Generates ReadJson/WriteJson from a record's VisitFields list, the JSON library's
// to_json/from_json for it, and the text writer and reader of the save files (members in
// VisitFields order, read with the same rules as ReadJson).
#define GIN_RECORD_JSON(Type)                                                                              \
    void ReadJson(const ::gin::json_fields::Json& j) {                                                     \
        VisitFields(*this, [&](const char* k, auto& m) { ::gin::json_fields::Read(j, k, m); });          \
    }                                                                                                      \
    void WriteJson(::gin::json_fields::Json& j) const {                                                    \
        VisitFields(*this, [&](const char* k, const auto& m) { ::gin::json_fields::Write(j, k, m); });   \
    }                                                                                                      \
    friend void to_json(::gin::json_fields::Json& j, const Type& v) { j = ::gin::json_fields::ToValue(v); } \
    friend void from_json(const ::gin::json_fields::Json& j, Type& v) { ::gin::json_fields::FromValue(j, v); } \
    friend void WriteJsonText(::vantor::JsonTextWriter& w, const Type& v) { ::vantor::WriteJsonFields(w, v); } \
    friend void ReadJsonText(::vantor::JsonTextReader& r, Type& v) { ::vantor::ReadJsonFields(r, v); }

// ---- Day streak ---------------------------------------------------------------------------
class DayStreakData : public IDataClass {
public:
    // The streak lengths of the four milestones (the last two are both 15); not saved.
    static constexpr int MilestoneTargets[4] = {3, 7, 15, 15};

    int currentMilestoneIndex = 0;
    std::string milestoneStartDate;  // "" = none
    int freezeCardCount = 0;
    std::string lastFreezeCardEarnDate;
    std::vector<std::string> completedDates;
    std::vector<std::string> frozenDates;
    bool todayChecked = false;
    std::string lastCheckDate;
    bool hasShownFreezeRewardPopup = false;
    int streakResetCount = 1;

    // The current milestone's length; 0 past the last.
    int GetCurrentTarget() const;
    bool IsAllMilestonesCompleted() const { return currentMilestoneIndex >= 4; }
    // A new local date clears today's check.
    void CheckNewDay();
    void MarkTodayChecked();
    void AddCompletedDate(const std::string& dateStr);
    void AddFrozenDate(const std::string& dateStr);
    bool IsDateCompleted(const std::string& dateStr) const;
    bool IsDateFrozen(const std::string& dateStr) const;
    // Spends a card on a day after the day the last card was earned; false without a card,
    // for an earlier day, or when a date does not parse.
    bool UseFreezeCard(const std::string& targetDateStr);
    void AddFreezeCard(const std::string& source);
    void AdvanceMilestone(const std::string& newStartDate);
    std::optional<engine::DateTime> GetMilestoneStartDateTime() const;

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("currentMilestoneIndex", s.currentMilestoneIndex);
        f("milestoneStartDate", s.milestoneStartDate);
        f("freezeCardCount", s.freezeCardCount);
        f("lastFreezeCardEarnDate", s.lastFreezeCardEarnDate);
        f("completedDates", s.completedDates);
        f("frozenDates", s.frozenDates);
        f("todayChecked", s.todayChecked);
        f("lastCheckDate", s.lastCheckDate);
        f("hasShownFreezeRewardPopup", s.hasShownFreezeRewardPopup);
        f("streakResetCount", s.streakResetCount);
    }
    GIN_RECORD_JSON(DayStreakData)
};

// ---- Seven-day login ----------------------------------------------------------------------
class SevenDayLoginData : public IDataClass {
public:
    bool IsOpen = false;
    int CurrentLoginDay = 0;  // 0 to 6
    bool IsGettedReward = false;

    void OnOpenLogin();
    void GetReward();
    // Moves to the next reward day when today's was taken; after the seventh day back to 0.
    void NewDay();

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("IsOpen", s.IsOpen);
        f("CurrentLoginDay", s.CurrentLoginDay);
        f("IsGettedReward", s.IsGettedReward);
    }
    GIN_RECORD_JSON(SevenDayLoginData)
};

// ---- Tasks and achievements ---------------------------------------------------------------
class TaskSaveData : public DataDirtyHandler {
public:
    class DailyTaskSaveData : public DataDirtyHandler {
    public:
        int taskId = 0, configIndex = 0, currentProgress = 0, needNum = 0, rewardNum = 0;
        TaskType taskType = TaskType::None;
        bool isCompleted = false, isRewarded = false;
        int64_t refreshTimestamp = 0;
        int randomRequirement = 0;

        template <class Self, class F>
        static void VisitFields(Self& s, F&& f) {
            f("taskId", s.taskId);
            f("configIndex", s.configIndex);
            f("currentProgress", s.currentProgress);
            f("needNum", s.needNum);
            f("rewardNum", s.rewardNum);
            f("taskType", s.taskType);
            f("isCompleted", s.isCompleted);
            f("isRewarded", s.isRewarded);
            f("refreshTimestamp", s.refreshTimestamp);
            f("randomRequirement", s.randomRequirement);
        }
        GIN_RECORD_JSON(DailyTaskSaveData)
    };
    class AchievementSaveData : public DataDirtyHandler {
    public:
        int achievementId = 0;
        TaskType taskType = TaskType::None;
        int currentStage = 0, currentProgress = 0;
        bool isFullyCompleted = false;
        std::vector<bool> stageCompleted, stageRewarded;

        template <class Self, class F>
        static void VisitFields(Self& s, F&& f) {
            f("achievementId", s.achievementId);
            f("taskType", s.taskType);
            f("currentStage", s.currentStage);
            f("currentProgress", s.currentProgress);
            f("isFullyCompleted", s.isFullyCompleted);
            f("stageCompleted", s.stageCompleted);
            f("stageRewarded", s.stageRewarded);
        }
        GIN_RECORD_JSON(AchievementSaveData)
    };

    std::vector<DailyTaskSaveData> dailyTasks;
    std::vector<AchievementSaveData> achievements;
    int64_t lastDailyRefreshTimestamp = 0;
    int version = 1;

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("dailyTasks", s.dailyTasks);
        f("achievements", s.achievements);
        f("lastDailyRefreshTimestamp", s.lastDailyRefreshTimestamp);
        f("version", s.version);
    }
    GIN_RECORD_JSON(TaskSaveData)
};

// ---- Ranking ------------------------------------------------------------------------------
struct BotPlayerData {
    std::string botId, botName;
    int headIconId = 0;
    int score = 0;
    bool isInMatch = false;

    BotPlayerData() = default;
    BotPlayerData(std::string id, std::string name, int headId, int initialScore)
        : botId(std::move(id)), botName(std::move(name)), headIconId(headId), score(initialScore) {}

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("botId", s.botId);
        f("botName", s.botName);
        f("headIconId", s.headIconId);
        f("score", s.score);
        f("isInMatch", s.isInMatch);
    }
    GIN_RECORD_JSON(BotPlayerData)
};

class RankData : public IDataClass {
public:
    int playerScore = 0;
    RankTier playerTier = RankTier::Novice;
    std::vector<BotPlayerData> currentTierBots;
    std::string lastBotRefreshDate;  // UTC "yyyy-MM-dd"
    std::string currentOpponentBotId;

    void InitWithEmptyData() override;
    void OnDataLoadFinish() override;
    // No clamping; pushes the new total as a common analytics parameter.
    void AddScore(int points);
    void UpdatePlayerTier(RankTier newTier);
    void SetCurrentOpponentBot(const std::string& botId);
    void ClearCurrentOpponent();
    void SetBots(std::vector<BotPlayerData> bots);
    void UpdateLastRefreshDate(const std::string& date);
    // The first bot of that id gets the score; no such bot changes nothing.
    void UpdateBotScore(const std::string& botId, int newScore);
    // The first bot of that id; none (with a warning) when there is none.
    BotPlayerData* GetCurrentOpponentBot(const std::string& botId);

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("playerScore", s.playerScore);
        f("playerTier", s.playerTier);
        f("currentTierBots", s.currentTierBots);
        f("lastBotRefreshDate", s.lastBotRefreshDate);
        f("currentOpponentBotId", s.currentOpponentBotId);
    }
    GIN_RECORD_JSON(RankData)
};

// ---- Props --------------------------------------------------------------------------------
struct PropValue {
    Prop type = Prop::prop_undo;
    int value = 0;

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("type", s.type);
        f("value", s.value);
    }
    GIN_RECORD_JSON(PropValue)
};

class PropData : public IDataClass {
public:
    std::vector<PropValue> propValues;     // current counts
    std::vector<PropValue> propHisValues;  // lifetime totals

    // All three props at 0, in both lists.
    void InitWithEmptyData() override;
    // Builds the lookups from the lists, in list order.
    void OnDataLoadFinish() override;
    // Adds to the count and the total, reports the asset update, marks dirty and sends
    // OnPropValueChange. A prop without an entry gets one.
    void AddProp(Prop prop, int value, const std::string& source, bool needDot);
    // 0 for a prop without an entry.
    int GetPropValue(Prop prop) const;
    int GetPropHisValue(Prop prop) const;
    // Spends one (callers check that one is there), counts it in the analytics record,
    // reports it, marks dirty and sends OnPropValueChange.
    void UseProp(Prop prop);

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("propValues", s.propValues);
        f("propHisValues", s.propHisValues);
    }
    GIN_RECORD_JSON(PropData)

private:
    PropValue& Entry(std::vector<PropValue>& list, std::map<Prop, size_t>& lookup, Prop prop);
    std::map<Prop, size_t> m_Values, m_HisValues;  // lookups into the lists; not saved
};

// ---- User-value tag -----------------------------------------------------------------------
class LevelTagWithIncomeData : public IDataClass {
public:
    int Index = 0;
    UserValueType userType = UserValueType::Unknown;
    UserValueType lastUserType = UserValueType::Unknown;

    LevelTagWithIncomeData() = default;
    LevelTagWithIncomeData(int index, UserValueType usertype) { SetLevelTag(index, usertype); }
    // Index = index; a different type moves the old one to lastUserType.
    void SetLevelTag(int index, UserValueType usertype);

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("Index", s.Index);
        f("userType", s.userType);
        f("lastUserType", s.lastUserType);
    }
    GIN_RECORD_JSON(LevelTagWithIncomeData)
};

// ---- Analytics counters -------------------------------------------------------------------
class ReportData : public DataDirtyHandler {
public:
    int ipu_count = 0, ipu_reward = 0, ipu_inter = 0;
    int WinCount_Rounds = 0, WinCount_Matches = 0;
    int level_time = 0;
    int propUsedTotal = 0, propUsedTotal_Tip = 0, propUsedTotal_Undo = 0, propUsedTotal_CardTracker = 0;
    int KnockCount = 0;
    int playValue = 0;
    std::string extra_str_1, extra_str_2, extra_str_3, extra_str_4, extra_str_5, extra_str_9;
    std::string extra_str_11 = "0", extra_str_12 = "0", extra_str_13 = "0", extra_str_14 = "0";
    double extra_float_1 = 0;
    int firstRoundStepCount = 0;
    int dailyTaskRefreshDays = 0;

    void Addipu_count();
    void Addipu_reward();
    void Addipu_inter();
    void AddWinCount_Rounds();
    void SetStartTotal_Rounds(int total);
    void AddWinCount_Matches();
    void SetStartTotal_Matches(int total);
    // Pushes the ten common analytics parameters.
    void SetCommonData();
    void SetExp(int curExp);
    void SetTaskLevel(int curLevel);
    void AddScore(int curScore);
    void StartRound();
    void EndRound();
    void AddLevelTime(int time);
    void AddKnockCount();
    void AddPlayValue(int value);
    void IncrementFirstRoundStep();
    void AddDailyTaskRefreshDays();
    void SaveGameInfo(std::string s1, std::string s2, std::string s3, std::string s4, std::string s5, std::string s9,
                      std::string s11, std::string s12, std::string s13, std::string s14, double f1);
    void InitDatas();

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("ipu_count", s.ipu_count);
        f("ipu_reward", s.ipu_reward);
        f("ipu_inter", s.ipu_inter);
        f("WinCount_Rounds", s.WinCount_Rounds);
        f("WinCount_Matches", s.WinCount_Matches);
        f("level_time", s.level_time);
        f("propUsedTotal", s.propUsedTotal);
        f("propUsedTotal_Tip", s.propUsedTotal_Tip);
        f("propUsedTotal_Undo", s.propUsedTotal_Undo);
        f("propUsedTotal_CardTracker", s.propUsedTotal_CardTracker);
        f("KnockCount", s.KnockCount);
        f("playValue", s.playValue);
        f("extra_str_1", s.extra_str_1);
        f("extra_str_2", s.extra_str_2);
        f("extra_str_3", s.extra_str_3);
        f("extra_str_4", s.extra_str_4);
        f("extra_str_5", s.extra_str_5);
        f("extra_str_9", s.extra_str_9);
        f("extra_str_11", s.extra_str_11);
        f("extra_str_12", s.extra_str_12);
        f("extra_str_13", s.extra_str_13);
        f("extra_str_14", s.extra_str_14);
        f("extra_float_1", s.extra_float_1);
        f("firstRoundStepCount", s.firstRoundStepCount);
        f("dailyTaskRefreshDays", s.dailyTaskRefreshDays);
    }
    GIN_RECORD_JSON(ReportData)

private:
    void Push(const char* name, int value);
};

// The document the records live in, as they see it: the analytics counters they update in
// passing and the progress figures the common analytics parameters report. GameData is that
// document and registers the loaded one here; none before a document is loaded.
class RecordDocument {
public:
    virtual ~RecordDocument() = default;
    virtual ReportData* report() const = 0;
    virtual int rankScore() const = 0;
    virtual int experience() const = 0;
    virtual int playerLevel() const = 0;

    static RecordDocument* Current();
    static void SetCurrent(RecordDocument* document);
};

// Today's local date "yyyy-MM-dd" and today's UTC date, on the wall clock.
std::string TodayLocalDate();
std::string TodayUtcDate();

}  // namespace gin
