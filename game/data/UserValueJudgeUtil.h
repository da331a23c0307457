#pragma once
// The player's value class by the ad revenue produced so far, and the interstitial pacing the
// remote configuration gives for that class. The class lives in the saved player data
// (`GameData::levelTagWithIncomeData`), so it survives restarts; it is classified once per level
// tag of the remote income rules, and only for players in the United States. A plain singleton;
// main thread only.
//
// The country code is used only when it is two upper-case letters, and a stored class only when
// it is a known one; otherwise the default (the SDK's default country, the class Unknown). A
// pacing string whose numbers are not non-negative integers is not handed to the ads manager
// (a warning; the ads manager keeps its pacing).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/base/TSingleton.h"
#include "game/data/DataEnums.h"
#include "game/data/RemoteConfigRecords.h"

namespace gin {

class UserValueJudgeUtil : public vantor::TSingleton<UserValueJudgeUtil> {
public:
    UserValueJudgeUtil();

    // Classifies at the round count `level` (see the rules in the source); a negative level only
    // reads the stored class. Unknown outside the United States.
    UserValueType GetUserValueType(int level);
    // Applies the stored class's pacing entry of the channel's strategy; the argument has no effect.
    void ChangeInterConfig(bool open = true);
    // The stored class is Low (false without player data or a stored class).
    bool IsLowUser() const;
    // The stored class is not Low (true without player data or a stored class).
    bool IsNoLowUser() const { return !IsLowUser(); }
    // The country code (a valid one, else the default) is "US".
    static bool CanOpenActivityByCountry();
    // Walking the rules from the last, the index of the first whose level is below `level`; -1
    // when none qualifies or there are no rules.
    static int GetLevelTagIndex(int level, const std::optional<std::vector<LevelIncomeRule>>& rules);
    // Whole days from the install date to today's UTC date; 0 when unknown.
    static int GetInstallDay();
    // Debug aid over "Adjust_IsTaurusx": reads, or with `toggle` flips between taurusx and adjoe.
    static bool Cheat_IsTaurusx(bool toggle);

    // The stored class, Unknown when there is none or it is not a known class.
    static UserValueType StoredUserValueType();

    const UserTypeActivityConfig* HighValueUserConfig() const { return m_HighValueUserConfig.get(); }

private:
    std::shared_ptr<UserTypeActivityConfig> m_HighValueUserConfig;
    std::shared_ptr<const IncomeStrategy> _config;
    std::shared_ptr<const ChannelInterVideoStrategy> _interVideoStrategy;
};

}  // namespace gin
