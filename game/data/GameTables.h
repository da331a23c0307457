#pragma once
// The game's data tables: experience levels, titles, ranks, themes, heads, daily tasks,
// achievements, the dealt-hand recipes of the steering layer and the notification texts.
// Each is a row class TD<Name> (read-only accessors named like the columns, first letter
// lower-case) and a table class TD<Name>Table with the shared table contract (TableBase.h):
// metaData(), Parse/Reload, count(), dataList() in file order and GetData(key).
//
// String forms read by other layers: the task columns are "|"-separated variant or stage lists
// of TaskType names and integers; the card lists are pattern names of the hand generator.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/res/TableBase.h"
#include "game/data/DataEnums.h"

namespace gin {

using vantor::DataStreamReader;
using vantor::FieldHeadIndex;

// ---- Achievement ---------------------------------------------------------------------------
class TDAchievement : public vantor::TableRow<TDAchievement> {
public:
    int index() const { return m_Index; }
    int id() const { return m_Id; }
    const std::string& taskType() const { return m_TaskType; }
    int unlockLv() const { return m_UnlockLv; }
    const std::string& needNum() const { return m_NeedNum; }
    const std::string& rewardType() const { return m_RewardType; }
    const std::string& rewardNum() const { return m_RewardNum; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Index", s.m_Index);
        f("Id", s.m_Id);
        f("TaskType", s.m_TaskType);
        f("UnlockLv", s.m_UnlockLv);
        f("NeedNum", s.m_NeedNum);
        f("RewardType", s.m_RewardType);
        f("RewardNum", s.m_RewardNum);
    }

private:
    int m_Index = 0, m_Id = 0, m_UnlockLv = 0;
    std::string m_TaskType, m_NeedNum, m_RewardType, m_RewardNum;
};

class TDAchievementTable : public vantor::TableBase<TDAchievementTable, TDAchievement, int> {
public:
    static constexpr const char* kFileName = "Achievement";
    static constexpr const char* kTableClass = "TDAchievementTable";
    static constexpr const char* kRowClass = "TDAchievement";
    static int KeyOf(const TDAchievement& row) { return row.id(); }
};

// ---- DailyTask -----------------------------------------------------------------------------
class TDDailyTask : public vantor::TableRow<TDDailyTask> {
public:
    int index() const { return m_Index; }
    int id() const { return m_Id; }
    const std::string& taskType() const { return m_TaskType; }
    const std::string& needType() const { return m_NeedType; }
    const std::string& needNum() const { return m_NeedNum; }
    const std::string& rewardType() const { return m_RewardType; }
    const std::string& rewardNum() const { return m_RewardNum; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Index", s.m_Index);
        f("Id", s.m_Id);
        f("TaskType", s.m_TaskType);
        f("NeedType", s.m_NeedType);
        f("NeedNum", s.m_NeedNum);
        f("RewardType", s.m_RewardType);
        f("RewardNum", s.m_RewardNum);
    }

private:
    int m_Index = 0, m_Id = 0;
    std::string m_TaskType, m_NeedType, m_NeedNum, m_RewardType, m_RewardNum;
};

class TDDailyTaskTable : public vantor::TableBase<TDDailyTaskTable, TDDailyTask, int> {
public:
    static constexpr const char* kFileName = "DailyTask";
    static constexpr const char* kTableClass = "TDDailyTaskTable";
    static constexpr const char* kRowClass = "TDDailyTask";
    static int KeyOf(const TDDailyTask& row) { return row.id(); }
};

// ---- Exp -----------------------------------------------------------------------------------
// UpExp of a level is the total experience at which that level is left.
class TDExp : public vantor::TableRow<TDExp> {
public:
    int lv() const { return m_Lv; }
    int upExp() const { return m_UpExp; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Lv", s.m_Lv);
        f("UpExp", s.m_UpExp);
    }

private:
    int m_Lv = 0, m_UpExp = 0;
};

class TDExpTable : public vantor::TableBase<TDExpTable, TDExp, int> {
public:
    static constexpr const char* kFileName = "Exp";
    static constexpr const char* kTableClass = "TDExpTable";
    static constexpr const char* kRowClass = "TDExp";
    static int KeyOf(const TDExp& row) { return row.lv(); }

    // The Lv of the last row in file order; 0 for an empty table.
    static int GetMaxLevel();
    // 0 below level 0; the last row's UpExp above the highest level; else the UpExp of the
    // level's row (0 for a level without a row, with the lookup's warning).
    static int GetUpNeedExpByLv(int level);
};

// ---- GinRummyCardConfig --------------------------------------------------------------------
// A recipe of a dealt hand: up to four pattern names (CardListA..D), a number of single cards
// and a minimum point total of the singles (Count), grouped by Difficulty 1..6 and weighted
// within it.
class TDGinRummyCardConfig : public vantor::TableRow<TDGinRummyCardConfig> {
public:
    int id() const { return m_Id; }
    int difficulty() const { return m_Difficulty; }
    const std::string& cardListA() const { return m_CardListA; }
    const std::string& cardListB() const { return m_CardListB; }
    const std::string& cardListC() const { return m_CardListC; }
    const std::string& cardListD() const { return m_CardListD; }
    int singleCard() const { return m_SingleCard; }
    int weight() const { return m_Weight; }
    int count() const { return m_Count; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Id", s.m_Id);
        f("Difficulty", s.m_Difficulty);
        f("CardListA", s.m_CardListA);
        f("CardListB", s.m_CardListB);
        f("CardListC", s.m_CardListC);
        f("CardListD", s.m_CardListD);
        f("SingleCard", s.m_SingleCard);
        f("Weight", s.m_Weight);
        f("Count", s.m_Count);
    }

private:
    int m_Id = 0, m_Difficulty = 0, m_SingleCard = 0, m_Weight = 0, m_Count = 0;
    std::string m_CardListA, m_CardListB, m_CardListC, m_CardListD;
};

struct ChannelRoundWinRateABConfig;

class TDGinRummyCardConfigTable : public vantor::TableBase<TDGinRummyCardConfigTable, TDGinRummyCardConfig, int> {
public:
    static constexpr const char* kFileName = "GinRummyCardConfig";
    static constexpr const char* kTableClass = "TDGinRummyCardConfigTable";
    static constexpr const char* kRowClass = "TDGinRummyCardConfig";
    static int KeyOf(const TDGinRummyCardConfig& row) { return row.id(); }

    // What the A/B choice needs of the client remote configuration and the start-up; wired by
    // the layer that owns them. Unset members count as "not fetched" / "no configuration".
    struct RemoteHooks {
        std::function<bool()> remoteFetched;  // the remote configuration was fetched successfully
        std::function<std::shared_ptr<const ChannelRoundWinRateABConfig>()> matchedRoundWinRateABConfig;
        // Registers a handler for the remote-configuration-finished event (it stays registered).
        std::function<void(std::function<void()>)> onRemoteConfigFinished;
        // Runs a table read (TableMgr::ReadAll) as a routine of the game manager.
        std::function<void(std::vector<vantor::TDTableMetaData>)> readTables;
    };
    static void SetRemoteHooks(RemoteHooks hooks);

    static std::string FormatTableName(const std::string& rawName, const std::string& key) { return rawName + "_" + key; }
    // The B variant applies: the matched A/B configuration asks for it (isUseBOpt 1) and
    // "config/GinRummyCardConfig_b.txt" exists.
    static bool IsRemoteBAndFileExists();
    // The start-up choice: before the remote configuration is fetched, registers
    // OnFirebaseRemoteFinish for its end and gives the default table; afterwards the B table
    // when it applies, else the default.
    static vantor::TDTableMetaData GetLevelMetaData();
    // When the B variant applies, reads the B table (its rows replace the current ones).
    static void OnFirebaseRemoteFinish();
};

// ---- Head ----------------------------------------------------------------------------------
class TDHead : public vantor::TableRow<TDHead> {
public:
    int id() const { return m_Id; }
    int headId() const { return m_HeadId; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Id", s.m_Id);
        f("HeadId", s.m_HeadId);
    }

private:
    int m_Id = 0, m_HeadId = 0;
};

class TDHeadTable : public vantor::TableBase<TDHeadTable, TDHead, int> {
public:
    static constexpr const char* kFileName = "Head";
    static constexpr const char* kTableClass = "TDHeadTable";
    static constexpr const char* kRowClass = "TDHead";
    static int KeyOf(const TDHead& row) { return row.id(); }
};

// ---- PushMsg / PushMsgOther ----------------------------------------------------------------
// Title, Msg and ImageUrl are language keys; TitleType/MsgType say how the text is filled.
class TDPushMsg : public vantor::TableRow<TDPushMsg> {
public:
    int id() const { return m_Id; }
    int type() const { return m_Type; }
    int trigger() const { return m_Trigger; }
    int ending() const { return m_Ending; }
    const std::string& title() const { return m_Title; }
    int titleType() const { return m_TitleType; }
    int titleValue() const { return m_TitleValue; }
    const std::string& msg() const { return m_Msg; }
    int msgType() const { return m_MsgType; }
    int msgValue() const { return m_MsgValue; }
    const std::string& imageUrl() const { return m_ImageUrl; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Id", s.m_Id);
        f("Type", s.m_Type);
        f("Trigger", s.m_Trigger);
        f("Ending", s.m_Ending);
        f("Title", s.m_Title);
        f("TitleType", s.m_TitleType);
        f("TitleValue", s.m_TitleValue);
        f("Msg", s.m_Msg);
        f("MsgType", s.m_MsgType);
        f("MsgValue", s.m_MsgValue);
        f("ImageUrl", s.m_ImageUrl);
    }

private:
    int m_Id = 0, m_Type = 0, m_Trigger = 0, m_Ending = 0, m_TitleType = 0, m_TitleValue = 0, m_MsgType = 0, m_MsgValue = 0;
    std::string m_Title, m_Msg, m_ImageUrl;
};

class TDPushMsgOther : public TDPushMsg {};

class TDPushMsgTable : public vantor::TableBase<TDPushMsgTable, TDPushMsg, int> {
public:
    static constexpr const char* kFileName = "PushMsg";
    static constexpr const char* kTableClass = "TDPushMsgTable";
    static constexpr const char* kRowClass = "TDPushMsg";
    static int KeyOf(const TDPushMsg& row) { return row.id(); }
};

class TDPushMsgOtherTable : public vantor::TableBase<TDPushMsgOtherTable, TDPushMsgOther, int> {
public:
    static constexpr const char* kFileName = "PushMsgOther";
    static constexpr const char* kTableClass = "TDPushMsgOtherTable";
    static constexpr const char* kRowClass = "TDPushMsgOther";
    static int KeyOf(const TDPushMsgOther& row) { return row.id(); }
};

// ---- ActivePushMsg -------------------------------------------------------------------------
class TDActivePushMsg : public vantor::TableRow<TDActivePushMsg> {
public:
    int id() const { return m_Id; }
    int startDays() const { return m_StartDays; }
    const std::string& title() const { return m_Title; }
    const std::string& msg() const { return m_Msg; }
    const std::string& imageUrl() const { return m_ImageUrl; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Id", s.m_Id);
        f("StartDays", s.m_StartDays);
        f("Title", s.m_Title);
        f("Msg", s.m_Msg);
        f("ImageUrl", s.m_ImageUrl);
    }

private:
    int m_Id = 0, m_StartDays = 0;
    std::string m_Title, m_Msg, m_ImageUrl;
};

class TDActivePushMsgTable : public vantor::TableBase<TDActivePushMsgTable, TDActivePushMsg, int> {
public:
    static constexpr const char* kFileName = "ActivePushMsg";
    static constexpr const char* kTableClass = "TDActivePushMsgTable";
    static constexpr const char* kRowClass = "TDActivePushMsg";
    static int KeyOf(const TDActivePushMsg& row) { return row.id(); }
};

// ---- Rank ----------------------------------------------------------------------------------
// A tier's inclusive range of rank points and the points of a won and a lost match in it.
class TDRank : public vantor::TableRow<TDRank> {
public:
    const std::string& id() const { return m_Id; }
    const std::string& tier() const { return m_Tier; }
    int minScore() const { return m_MinScore; }
    int maxScore() const { return m_MaxScore; }
    int wScore() const { return m_WScore; }
    int lScore() const { return m_LScore; }
    // Sets rankTier from Tier; throws TableReadError for a text that names no tier.
    void Reset();

    RankTier rankTier = RankTier::Novice;

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Id", s.m_Id);
        f("Tier", s.m_Tier);
        f("MinScore", s.m_MinScore);
        f("MaxScore", s.m_MaxScore);
        f("WScore", s.m_WScore);
        f("LScore", s.m_LScore);
    }

private:
    std::string m_Id, m_Tier;
    int m_MinScore = 0, m_MaxScore = 0, m_WScore = 0, m_LScore = 0;
};

class TDRankTable : public vantor::TableBase<TDRankTable, TDRank, std::string> {
public:
    static constexpr const char* kFileName = "Rank";
    static constexpr const char* kTableClass = "TDRankTable";
    static constexpr const char* kRowClass = "TDRank";
    static std::string KeyOf(const TDRank& row) { return row.id(); }
    // The tier is resolved before the row is added, so a row with an unknown tier is not in
    // the table when the parse stops at it.
    static void BeforeAdd(TDRank& row) { row.Reset(); }
};

// ---- Theme ---------------------------------------------------------------------------------
// SkinType is "Bg", "CardBack" or "CardFront"; SkinId the skin's number.
class TDTheme : public vantor::TableRow<TDTheme> {
public:
    const std::string& id() const { return m_Id; }
    const std::string& skinType() const { return m_SkinType; }
    int skinId() const { return m_SkinId; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Id", s.m_Id);
        f("SkinType", s.m_SkinType);
        f("SkinId", s.m_SkinId);
    }

private:
    std::string m_Id, m_SkinType;
    int m_SkinId = 0;
};

class TDThemeTable : public vantor::TableBase<TDThemeTable, TDTheme, std::string> {
public:
    static constexpr const char* kFileName = "Theme";
    static constexpr const char* kTableClass = "TDThemeTable";
    static constexpr const char* kRowClass = "TDTheme";
    static std::string KeyOf(const TDTheme& row) { return row.id(); }

    // The rows whose SkinType equals `themeType` exactly, in file order.
    static std::vector<RowPtr> GetThemeConfig(const std::string& themeType);
};

// ---- Title ---------------------------------------------------------------------------------
// Title is the number of the title's language key "TitleName_{n}"; Lv the player level from
// which the title holds, as a decimal text.
class TDTitle : public vantor::TableRow<TDTitle> {
public:
    int id() const { return m_Id; }
    int title() const { return m_Title; }
    const std::string& lv() const { return m_Lv; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Id", s.m_Id);
        f("Title", s.m_Title);
        f("Lv", s.m_Lv);
    }

private:
    int m_Id = 0, m_Title = 0;
    std::string m_Lv;
};

class TDTitleTable : public vantor::TableBase<TDTitleTable, TDTitle, int> {
public:
    static constexpr const char* kFileName = "Title";
    static constexpr const char* kTableClass = "TDTitleTable";
    static constexpr const char* kRowClass = "TDTitle";
    static int KeyOf(const TDTitle& row) { return row.id(); }

    // The row with the greatest Lv not above the level (the first of equals); none when every
    // row's Lv is above it. A Lv that is not a decimal integer reads as 0.
    static RowPtr GetTitleByPlayerLevel(int playerLevel);
    // The row with the smallest Lv above the level (the first of equals); none when none.
    static RowPtr GetNextTitle(int playerLevel);
    // The language text of "TitleName_{titleId}".
    static std::string GetTitleName(int titleId);
};

// ---- The start-up read ----------------------------------------------------------------------
// The 14 tables start-up preloads, in their order: PushMsg, PushMsgOther, InactivePushMsg,
// ActivePushMsg, eventToken, the current language's table, the card configuration (A or B),
// Theme, Rank, DailyTask, Achievement, Exp, Title, Head. The two tables of the SDK layer are
// passed in by the caller, which owns their classes.
std::vector<vantor::TDTableMetaData> PreloadTableList(const vantor::TDTableMetaData& inactivePushMsg,
                                                      const vantor::TDTableMetaData& eventToken);

}  // namespace gin
