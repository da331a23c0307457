// Fuzz target: the client remote configuration's readers of remote values (the five JSON records,
// the activity string, the first-game flag, the seven-day rewards and open level) and the pacing
// choice of the user-value rules over what they read. Any input must end in values, defaults or a
// logged refusal, never in a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/PlatformLog.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/UserValueJudgeUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::PlatformLog::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    gin::ClientRemoteConfigMgr& mgr = gin::ClientRemoteConfigMgr::ResetInstance();
    mgr.SetRemoteValueSource([&text](const std::string&) { return text; });
    (void)mgr.ApplyDoubleExpRankActivityString(text);
    mgr.OnFirebaseRemoteFinish();
    mgr.FetchLimitConfig();
    mgr.FetchSevenDayLoginConfig();
    for (const auto& day : mgr.GetSevenDayLoginRewardConfig())
        for (const auto& [type, count] : day) (void)(static_cast<int>(type) + count);
    (void)mgr.GetActivityEnableStatus(text);
    (void)mgr.GetMatchedIncomeStrategy(mgr.IncomeRuleRemoteConfig.get());
    gin::UserValueJudgeUtil::S().ChangeInterConfig(true);
    (void)gin::UserValueJudgeUtil::S().GetUserValueType(static_cast<int>(size));
    return 0;
}
