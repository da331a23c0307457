/*
 * Forwards the match's meta calls to the ranking, task and day streak singletons through one
 * adapter object, which registration installs as the current `IMatchMeta`.
 */
#include "game/meta/MatchMetaServices.h"

namespace gin {

namespace {

// Holds no state: each forwarding call looks its manager up through `S()` at that moment, so no
// manager pointer is kept here.
class MetaForMatch final : public IMatchMeta {
public:
    void BatchUpdateTaskProgress(int taskType, int count, int requirement) override {
        TaskEventMgr::S().BatchUpdateTaskProgress(taskType, count, requirement);
    }
    void RankingInit() override { RankingSystem::S().Init(); }
    // A constant, not a question to `RankingSystem`, which has no such method; bots generated
    // there do not change this answer.
    bool HasBotsForCurrentTier() const override { return false; }
    void GenerateBotsForCurrentTier() override { RankingSystem::S().GenerateBotsForCurrentTier(); }
    OpponentBot SelectOpponentBot() override { return RankingSystem::S().SelectOpponentBot(); }
    void OnPlayerWinMatch() override { RankingSystem::S().OnPlayerWinMatch(); }
    void OnPlayerLoseMatch() override { RankingSystem::S().OnPlayerLoseMatch(); }
    void OnMatchEnd(bool playerWon) override { RankingSystem::S().OnMatchEnd(playerWon); }
    void TryProcessDayStreak() override { DayStreakMgr::S().TryProcessDayStreak(); }
    // Reads the manager's flag directly; `MarkDayStreakPanelShown` clears it, so the answer is
    // false from then on until the flag is set again.
    bool ShouldShowDayStreakPanel() const override { return DayStreakMgr::S().m_ShouldShowPanel; }
    void MarkDayStreakPanelShown() override { DayStreakMgr::S().MarkPanelShown(); }
    std::vector<int> GetCanClaimDailyTaskIDs() const override { return DailyTaskMgr::S().GetCanClaimDailyTaskIDs(); }
    bool HasCanClaimDailyTask() const override { return DailyTaskMgr::S().HasCanClaimDailyTask(); }
    void AutoClaimCompletedDailyTaskRewards() override { DailyTaskMgr::S().AutoClaimCompletedDailyTaskRewards(); }
};

}  // namespace

void RegisterMetaWithMatch() {
    // Static because the match keeps only a pointer to it; calling this again registers the same
    // object.
    static MetaForMatch bridge;
    IMatchMeta::SetCurrent(&bridge);
}

}  // namespace gin
