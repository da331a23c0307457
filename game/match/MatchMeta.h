#pragma once
// The meta progression the match feeds at round and match end (task and achievement progress,
// the ranking ladder, the day streak, the daily tasks). The meta layer lies above the match driver;
// its managers implement this interface and register with `IMatchMeta::SetCurrent`. With nothing
// registered every call does nothing and every question gets the neutral answer.
#include <functional>
#include <string>
#include <vector>

namespace gin {

struct OpponentBot {
    std::string botId;
    std::string botName;
    int headIconId = 0;
};

class IMatchMeta {
public:
    virtual ~IMatchMeta() = default;
    static IMatchMeta& Current();
    static void SetCurrent(IMatchMeta* meta) { s_Current = meta; }

    // TaskEventMgr: one progress step (type, count, requirement; -1 = none).
    virtual void BatchUpdateTaskProgress(int /*taskType*/, int /*count*/, int /*requirement*/) {}
    // RankingSystem.
    virtual void RankingInit() {}
    virtual bool HasBotsForCurrentTier() const { return true; }
    virtual void GenerateBotsForCurrentTier() {}
    virtual OpponentBot SelectOpponentBot() { return {"bot", "Bot", 0}; }
    virtual void OnPlayerWinMatch() {}
    virtual void OnPlayerLoseMatch() {}
    virtual void OnMatchEnd(bool /*playerWon*/) {}
    // DayStreakMgr.
    virtual void TryProcessDayStreak() {}
    virtual bool ShouldShowDayStreakPanel() const { return false; }
    virtual void MarkDayStreakPanelShown() {}
    // DailyTaskMgr.
    virtual std::vector<int> GetCanClaimDailyTaskIDs() const { return {}; }
    virtual bool HasCanClaimDailyTask() const { return false; }
    virtual void AutoClaimCompletedDailyTaskRewards() {}

private:
    static inline IMatchMeta* s_Current = nullptr;
};

inline IMatchMeta& IMatchMeta::Current() {
    static IMatchMeta neutral;
    return s_Current ? *s_Current : neutral;
}

}  // namespace gin
