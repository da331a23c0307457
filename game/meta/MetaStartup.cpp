/*
 * Appends the start steps' names to one shared list, created on first use; a second `InitAll`
 * appends all five again.
 */
#include "game/meta/MetaStartup.h"

namespace gin {

std::vector<std::string>& MetaStartup::calls() {
    static std::vector<std::string> c;
    return c;
}

void MetaStartup::InitAll() {
    for (const char* step : {"RedDotMgr.Init", "TaskEventMgr.Init", "DailyTaskMgr.Init", "AchievementMgr.Init",
                             "DayStreakMgr.TryAutoUseFreezeCardsOnLogin"})
        calls().push_back(step);
}

}  // namespace gin
