#pragma once
// The meta progression the match feeds, in its least form until the meta issue builds it: each
// manager records what it was asked and answers neutrally (no bots to pick from, nothing to claim,
// no streak panel due). `RegisterMetaWithMatch()` hands them to the match driver (IMatchMeta).
#include <string>
#include <vector>

#include "framework/core/base/TSingleton.h"
#include "game/match/MatchMeta.h"

namespace gin {

// The one entry point of task and achievement progress.
class TaskEventMgr final : public vantor::TSingleton<TaskEventMgr> {
public:
    struct Step {
        int taskType = 0, count = 0, requirement = -1;
    };
    void BatchUpdateTaskProgress(int taskType, int count, int requirement) { steps.push_back({taskType, count, requirement}); }
    std::vector<Step> steps;
};

// The ranking ladder: the opponent bot of a match and the match results.
class RankingSystem final : public vantor::TSingleton<RankingSystem> {
public:
    void Init() { calls.push_back("Init"); }
    void GenerateBotsForCurrentTier() { calls.push_back("GenerateBotsForCurrentTier"); }
    OpponentBot SelectOpponentBot() {
        calls.push_back("SelectOpponentBot");
        return {"bot", "Bot", 0};
    }
    void OnPlayerWinMatch() { calls.push_back("OnPlayerWinMatch"); }
    void OnPlayerLoseMatch() { calls.push_back("OnPlayerLoseMatch"); }
    void OnMatchEnd(bool playerWon) { calls.push_back(playerWon ? "OnMatchEnd won" : "OnMatchEnd lost"); }
    std::vector<std::string> calls;
};

class DayStreakMgr final : public vantor::TSingleton<DayStreakMgr> {
public:
    void TryProcessDayStreak() { ++processed; }
    void MarkPanelShown() { m_ShouldShowPanel = false; }
    bool m_ShouldShowPanel = false;
    int processed = 0;
};

class DailyTaskMgr final : public vantor::TSingleton<DailyTaskMgr> {
public:
    std::vector<int> GetCanClaimDailyTaskIDs() const { return {}; }
    bool HasCanClaimDailyTask() const { return false; }
    void AutoClaimCompletedDailyTaskRewards() { ++autoClaims; }
    int autoClaims = 0;
};

// Registers the managers above with the match driver.
void RegisterMetaWithMatch();

}  // namespace gin
