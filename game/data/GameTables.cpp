/*
 * Answers lookups on the loaded tables and chooses which card configuration start-up reads. The
 * lookups work on a snapshot of the rows and keep no state of their own. The card choice depends
 * on hooks that another layer installs, shared by all callers behind a mutex. Until the remote
 * configuration has arrived the default table is used, and a registered handler may read the B
 * table later.
 */
#include "game/data/GameTables.h"

#include <mutex>

#include "framework/res/FileMgr.h"
#include "framework/res/LanguageTable.h"
#include "framework/res/TableConvert.h"
#include "game/data/RemoteConfigRecords.h"

namespace gin {

using vantor::TableConvert::ToInt;

// ---- rank tier ---------------------------------------------------------------------------------

void TDRank::Reset() {
    // rankTier is assigned only after the text has been resolved, so a throw leaves it unchanged.
    auto tier = ParseRankTier(m_Tier);
    if (!tier) throw vantor::TableReadError("Rank row " + m_Id + ": \"" + m_Tier + "\" is not a rank tier");
    rankTier = *tier;
}

// ---- lookups ------------------------------------------------------------------------------

int TDExpTable::GetMaxLevel() {
    auto content = Snapshot();
    return content->list.empty() ? 0 : content->list.back()->lv();
}

// The last row in file order stands for the highest level, so the file must be sorted by ascending
// Lv. With rows 1 to 50, level 60 gives the UpExp of row 50.
int TDExpTable::GetUpNeedExpByLv(int level) {
    if (level < 0) return 0;
    auto content = Snapshot();
    if (!content->list.empty() && level > content->list.back()->lv()) return content->list.back()->upExp();
    auto row = GetData(level);
    return row ? row->upExp() : 0;
}

// Scans every row, so the file order of Lv does not matter. With Lv 1, 5 and 10, player level 7
// gives the row with 5.
TDTitleTable::RowPtr TDTitleTable::GetTitleByPlayerLevel(int playerLevel) {
    RowPtr best;
    for (const auto& row : Snapshot()->list) {
        const int lv = ToInt(row->lv());
        if (lv > playerLevel) continue;
        if (!best || lv > ToInt(best->lv())) best = row;
    }
    return best;
}

// With Lv 1, 5 and 10, player level 7 gives the row with 10, and level 10 gives null.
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

// Returns a copy, so the hooks run after the mutex is released and may themselves call
// SetRemoteHooks without a deadlock.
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
        // The default table returned below is provisional: the handler repeats the B test once the
        // remote configuration is there.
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
    // Building this list has a side effect: GetLevelMetaData may register the remote-finish
    // handler.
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
