#include "game/data/GameTables.h"

#include <mutex>

#include "framework/res/FileMgr.h"
#include "framework/res/LanguageTable.h"
#include "framework/res/TableConvert.h"
#include "game/data/RemoteConfigRecords.h"

namespace gin {

using vantor::TableConvert::ToInt;

// ---- field maps and row readers --------------------------------------------------------------

const FieldHeadIndex& TDAchievement::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Index", 0}, {"Id", 1}, {"TaskType", 2}, {"UnlockLv", 3},
                                    {"NeedNum", 4}, {"RewardType", 5}, {"RewardNum", 6}};
    return map;
}
void TDAchievement::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Index = r.ReadInt(); break;
        case 1: m_Id = r.ReadInt(); break;
        case 2: m_TaskType = r.ReadString(); break;
        case 3: m_UnlockLv = r.ReadInt(); break;
        case 4: m_NeedNum = r.ReadString(); break;
        case 5: m_RewardType = r.ReadString(); break;
        case 6: m_RewardNum = r.ReadString(); break;
        default: r.SkipField(); break;
    }
}

const FieldHeadIndex& TDDailyTask::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Index", 0}, {"Id", 1}, {"TaskType", 2}, {"NeedType", 3},
                                    {"NeedNum", 4}, {"RewardType", 5}, {"RewardNum", 6}};
    return map;
}
void TDDailyTask::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Index = r.ReadInt(); break;
        case 1: m_Id = r.ReadInt(); break;
        case 2: m_TaskType = r.ReadString(); break;
        case 3: m_NeedType = r.ReadString(); break;
        case 4: m_NeedNum = r.ReadString(); break;
        case 5: m_RewardType = r.ReadString(); break;
        case 6: m_RewardNum = r.ReadString(); break;
        default: r.SkipField(); break;
    }
}

const FieldHeadIndex& TDExp::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Lv", 0}, {"UpExp", 1}};
    return map;
}
void TDExp::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Lv = r.ReadInt(); break;
        case 1: m_UpExp = r.ReadInt(); break;
        default: r.SkipField(); break;
    }
}

const FieldHeadIndex& TDGinRummyCardConfig::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Id", 0},        {"Difficulty", 1}, {"CardListA", 2}, {"CardListB", 3}, {"CardListC", 4},
                                    {"CardListD", 5}, {"SingleCard", 6}, {"Weight", 7},    {"Count", 8}};
    return map;
}
void TDGinRummyCardConfig::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Id = r.ReadInt(); break;
        case 1: m_Difficulty = r.ReadInt(); break;
        case 2: m_CardListA = r.ReadString(); break;
        case 3: m_CardListB = r.ReadString(); break;
        case 4: m_CardListC = r.ReadString(); break;
        case 5: m_CardListD = r.ReadString(); break;
        case 6: m_SingleCard = r.ReadInt(); break;
        case 7: m_Weight = r.ReadInt(); break;
        case 8: m_Count = r.ReadInt(); break;
        default: r.SkipField(); break;
    }
}

const FieldHeadIndex& TDHead::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Id", 0}, {"HeadId", 1}};
    return map;
}
void TDHead::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Id = r.ReadInt(); break;
        case 1: m_HeadId = r.ReadInt(); break;
        default: r.SkipField(); break;
    }
}

const FieldHeadIndex& TDPushMsg::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Id", 0},        {"Type", 1},       {"Trigger", 2}, {"Ending", 3},
                                    {"Title", 4},     {"TitleType", 5},  {"TitleValue", 6}, {"Msg", 7},
                                    {"MsgType", 8},   {"MsgValue", 9},   {"ImageUrl", 10}};
    return map;
}
void TDPushMsg::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Id = r.ReadInt(); break;
        case 1: m_Type = r.ReadInt(); break;
        case 2: m_Trigger = r.ReadInt(); break;
        case 3: m_Ending = r.ReadInt(); break;
        case 4: m_Title = r.ReadString(); break;
        case 5: m_TitleType = r.ReadInt(); break;
        case 6: m_TitleValue = r.ReadInt(); break;
        case 7: m_Msg = r.ReadString(); break;
        case 8: m_MsgType = r.ReadInt(); break;
        case 9: m_MsgValue = r.ReadInt(); break;
        case 10: m_ImageUrl = r.ReadString(); break;
        default: r.SkipField(); break;
    }
}

const FieldHeadIndex& TDActivePushMsg::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Id", 0}, {"StartDays", 1}, {"Title", 2}, {"Msg", 3}, {"ImageUrl", 4}};
    return map;
}
void TDActivePushMsg::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Id = r.ReadInt(); break;
        case 1: m_StartDays = r.ReadInt(); break;
        case 2: m_Title = r.ReadString(); break;
        case 3: m_Msg = r.ReadString(); break;
        case 4: m_ImageUrl = r.ReadString(); break;
        default: r.SkipField(); break;
    }
}

const FieldHeadIndex& TDRank::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Id", 0}, {"Tier", 1}, {"MinScore", 2}, {"MaxScore", 3}, {"WScore", 4}, {"LScore", 5}};
    return map;
}
void TDRank::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Id = r.ReadString(); break;
        case 1: m_Tier = r.ReadString(); break;
        case 2: m_MinScore = r.ReadInt(); break;
        case 3: m_MaxScore = r.ReadInt(); break;
        case 4: m_WScore = r.ReadInt(); break;
        case 5: m_LScore = r.ReadInt(); break;
        default: r.SkipField(); break;
    }
}
void TDRank::Reset() {
    auto tier = ParseRankTier(m_Tier);
    if (!tier) throw vantor::TableReadError("Rank row " + m_Id + ": \"" + m_Tier + "\" is not a rank tier");
    rankTier = *tier;
}

const FieldHeadIndex& TDTheme::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Id", 0}, {"SkinType", 1}, {"SkinId", 2}};
    return map;
}
void TDTheme::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Id = r.ReadString(); break;
        case 1: m_SkinType = r.ReadString(); break;
        case 2: m_SkinId = r.ReadInt(); break;
        default: r.SkipField(); break;
    }
}

const FieldHeadIndex& TDTitle::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Id", 0}, {"Title", 1}, {"Lv", 2}};
    return map;
}
void TDTitle::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Id = r.ReadInt(); break;
        case 1: m_Title = r.ReadInt(); break;
        case 2: m_Lv = r.ReadString(); break;
        default: r.SkipField(); break;
    }
}

// ---- lookups ------------------------------------------------------------------------------

int TDExpTable::GetMaxLevel() {
    auto content = Snapshot();
    return content->list.empty() ? 0 : content->list.back()->lv();
}

int TDExpTable::GetUpNeedExpByLv(int level) {
    if (level < 0) return 0;
    auto content = Snapshot();
    if (!content->list.empty() && level > content->list.back()->lv()) return content->list.back()->upExp();
    auto row = GetData(level);
    return row ? row->upExp() : 0;
}

TDTitleTable::RowPtr TDTitleTable::GetTitleByPlayerLevel(int playerLevel) {
    RowPtr best;
    for (const auto& row : Snapshot()->list) {
        const int lv = ToInt(row->lv());
        if (lv > playerLevel) continue;
        if (!best || lv > ToInt(best->lv())) best = row;
    }
    return best;
}

TDTitleTable::RowPtr TDTitleTable::GetNextTitle(int playerLevel) {
    RowPtr best;
    for (const auto& row : Snapshot()->list) {
        const int lv = ToInt(row->lv());
        if (lv <= playerLevel) continue;
        if (!best || lv < ToInt(best->lv())) best = row;
    }
    return best;
}

std::string TDTitleTable::GetTitleName(int titleId) {
    return vantor::TDLanguageTable::Get("TitleName_" + std::to_string(titleId));
}

std::vector<TDThemeTable::RowPtr> TDThemeTable::GetThemeConfig(const std::string& themeType) {
    std::vector<RowPtr> out;
    for (const auto& row : Snapshot()->list)
        if (row->skinType() == themeType) out.push_back(row);
    return out;
}

// ---- card configuration: the A/B choice -------------------------------------------------------

namespace {
std::mutex g_hooksMutex;
TDGinRummyCardConfigTable::RemoteHooks g_hooks;

TDGinRummyCardConfigTable::RemoteHooks Hooks() {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    return g_hooks;
}
}  // namespace

void TDGinRummyCardConfigTable::SetRemoteHooks(RemoteHooks hooks) {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    g_hooks = std::move(hooks);
}

bool TDGinRummyCardConfigTable::IsRemoteBAndFileExists() {
    auto hooks = Hooks();
    if (!hooks.matchedRoundWinRateABConfig) return false;
    auto config = hooks.matchedRoundWinRateABConfig();
    if (!config || config->isUseBOpt != 1) return false;
    return vantor::FileMgr::S().FileExists(vantor::TableHelper::GetTableFilePath(FormatTableName(kFileName, "b")));
}

vantor::TDTableMetaData TDGinRummyCardConfigTable::GetLevelMetaData() {
    auto hooks = Hooks();
    if (!hooks.remoteFetched || !hooks.remoteFetched()) {
        if (hooks.onRemoteConfigFinished) hooks.onRemoteConfigFinished([] { OnFirebaseRemoteFinish(); });
        return metaData();
    }
    if (IsRemoteBAndFileExists()) return vantor::TDTableMetaData(FormatTableName(kFileName, "b"), &TDGinRummyCardConfigTable::Build);
    return metaData();
}

void TDGinRummyCardConfigTable::OnFirebaseRemoteFinish() {
    if (!IsRemoteBAndFileExists()) return;
    auto hooks = Hooks();
    if (!hooks.readTables) return;
    hooks.readTables({vantor::TDTableMetaData(FormatTableName(kFileName, "b"), &TDGinRummyCardConfigTable::Build)});
}

std::vector<vantor::TDTableMetaData> PreloadTableList(const vantor::TDTableMetaData& inactivePushMsg,
                                                      const vantor::TDTableMetaData& eventToken) {
    return {TDPushMsgTable::metaData(),
            TDPushMsgOtherTable::metaData(),
            inactivePushMsg,
            TDActivePushMsgTable::metaData(),
            eventToken,
            vantor::TDLanguageTable::GetLanguageMetaData(),
            TDGinRummyCardConfigTable::GetLevelMetaData(),
            TDThemeTable::metaData(),
            TDRankTable::metaData(),
            TDDailyTaskTable::metaData(),
            TDAchievementTable::metaData(),
            TDExpTable::metaData(),
            TDTitleTable::metaData(),
            TDHeadTable::metaData()};
}

}  // namespace gin
