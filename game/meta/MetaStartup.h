#pragma once
// The meta managers the gameplay shell starts, in their least form until meta progression is
// built: each start is recorded (`MetaStartup::calls`) and completes at once.
#include <string>
#include <vector>

namespace gin {

class MetaStartup {
public:
    // RedDotMgr.Init, TaskEventMgr.Init, DailyTaskMgr.Init, AchievementMgr.Init, then the day
    // streak's freeze-card check, in that order.
    static void InitAll();
    static std::vector<std::string>& calls();
};

}  // namespace gin
