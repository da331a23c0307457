#pragma once
// The game's view of the remote configuration: five JSON records with one variant per install
// channel, the steering strings, the double-experience activity string, the seven-day login
// settings and the tutorial group, each with its fall-backs (the field, the copy persisted in the
// player preferences from an earlier fetch, the SDK settings' default string, a built-in
// default). A plain singleton; main thread only.
//
// A remote value is persisted only when it parsed and applied: a value of the wrong shape is
// logged and leaves the previous record (and copy) in place. Numbers that steer the game (the
// activity's level and seconds, the seven-day open level) are checked when parsed; a value out of
// range falls back to the default with a warning.
//
// The remote-configuration service and the install channel are the SDK layer's
// (`vantor::RemoteConfigMgr`, `vantor::DataAnalysisMgr`); tests hand in their own through
// `SetRemoteValueSource` and `SetChannelSource`. The steering layer's switch of the game-control
// schedule lies above this library and is reached through `SetGameControlSwitch`.
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/events/EventSystem.h"
#include "framework/core/base/TSingleton.h"
#include "game/data/DataEnums.h"
#include "game/data/RemoteConfigRecords.h"

namespace gin {

class ClientRemoteConfigMgr : public vantor::TSingleton<ClientRemoteConfigMgr> {
public:
    static constexpr const char* kDailyFirstGameCardConfigKey = "DailyFirstGameCardConfig";
    static constexpr const char* kDailyFirstGameCardConfigDateKey = "DailyFirstGameCardConfig_Date";
    static constexpr const char* kDefaultDailyFirstGameCardConfig = "2|3-80;4-20|4-20;5-80";
    static constexpr const char* kGameControlKey = "EnableGameControlSystem";

    using RemoteValueSource = std::function<std::string(const std::string& key)>;
    using ChannelSource = std::function<ChannelType()>;
    using GameControlSwitch = std::function<void(bool enabled)>;

    static constexpr const char* kIncomeRuleKey = "IncomeRuleConfigAll";
    static constexpr const char* kInterVideoKey = "InterVideoConfigAll";
    static constexpr const char* kUserValueGameKey = "UserValueGameConfigAll";
    static constexpr const char* kLimitKey = "LimitConfigAll";
    static constexpr const char* kRoundWinRateABKey = "RoundWinRateABConfigNew";
    static constexpr const char* kRoundWinRateABPersistedKey = "RoundWinRateABConfig__Persisted";
    static constexpr const char* kPersistedSuffix = "__Persisted";
    static constexpr const char* kFirstGameInterKey = "firstgameintercontrl";
    static constexpr const char* kActivityKey = "DoubleExpRankActivity";
    static constexpr const char* kActivityPersistedKey = "DoubleExpRankActivityConfig_Persisted";
    static constexpr const char* kTutorialKey = "TutorialConfig";
    static constexpr const char* kSevenDayLoginKey = "SevenDayLoginConfig";
    static constexpr const char* kSevenDayLoginPersistedKey = "SevenDayLoginOpenLevel__Persisted";
    static constexpr const char* kSevenDayLoginRewardKey = "SevenDayLoginRewardConfig";

    // Accepted ranges of the remote numbers that steer the game.
    static constexpr int kMaxLevel = 10000;
    static constexpr int kMaxActivitySeconds = 24 * 3600;
    static constexpr int kDefaultActivityMinLevel = 8;
    static constexpr int kDefaultActivitySeconds = 600;
    static constexpr int kDefaultSevenDayLoginOpenLevel = 6;

    ~ClientRemoteConfigMgr() override;

    // Once: the local values, then the two SDK events (remote configuration finished,
    // attribution changed).
    void Init();
    bool getRemoteSuccess() const { return m_getRemoteSuccess; }
    // The handler of the remote configuration's end: takes every remote value in turn.
    void OnFirebaseRemoteFinish();
    // The handler of an attribution change: the pacing follows the new channel's variant.
    void OnAdjustAttributionChanged();

    // The string value of a remote key ("" when unknown or when no source is set).
    void SetRemoteValueSource(RemoteValueSource source) { m_RemoteValue = std::move(source); }
    // The install attribution channel (Taurusx when no source is set).
    void SetChannelSource(ChannelSource source) { m_Channel = std::move(source); }
    ChannelType GetCurrentChannelType() const;
    // Receives the game-control switch. A switch read before the receiver was set is handed to it
    // at once, so the order of start-up does not lose it.
    void SetGameControlSwitch(GameControlSwitch receiver);

    // The records of the five JSON keys.
    std::shared_ptr<const UserValueGameConfigWrapper> UserValueGameConfig;
    std::shared_ptr<const RoundWinRateABConfigWrapper> RoundWinRateABConfig;
    std::shared_ptr<const IncomeRuleConfig> IncomeRuleRemoteConfig;
    std::shared_ptr<const LimitRuleRuleWrapper> LimitRuleRuleWrapperRemoteConfig;
    std::shared_ptr<const InterVideoRulerConfig> InterVideoRulerRemoteConfig;

    // The double-experience activity's remote settings.
    bool DoubleExpRankActivityOpen = false;
    int DoubleExpRankActivityMinLevel = kDefaultActivityMinLevel;
    int freeActivityTime = kDefaultActivitySeconds;
    int adActivityTime = kDefaultActivitySeconds;

    // The seven-day login rewards, one map per day (reward type number -> count).
    std::vector<std::map<RewardType, int>> sevenDayLoginRewardConfig;

    // The variant of the install channel ("or" for Other, "aj" for Adjoe, "tr" otherwise),
    // falling back to "tr" when that variant is missing; none without a record.
    std::shared_ptr<const ChannelUserValueGameConfig> GetMatchedUserValueGameConfig() const;
    std::shared_ptr<const ChannelRoundWinRateABConfig> GetMatchedRoundWinRateABConfig() const;
    std::shared_ptr<const IncomeStrategy> GetMatchedIncomeStrategy() const;
    std::shared_ptr<const ChannelInterVideoStrategy> GetMatchedInterVideoStrategy() const;
    std::shared_ptr<const LimitRuleStrategy> GetMatchedLimitStrategy() const;
    // The selected variant's income rules when not empty, else the default variant's.
    std::optional<std::vector<LevelIncomeRule>> GetMatchedIncomeStrategy(const IncomeRuleConfig* config) const;

    // The local loads of the JSON records: the persisted copy when it parses, else the SDK
    // default string. A record already held is kept.
    void FetchIncomeRuleConfigFromLocal();
    void FetchLimitConfigFromLocal();
    void FetchInterVideoConfigFromLocal();
    void FetchUserValueGameConfigFromLocal();
    void FetchRoundWinRateABConfigFromLocal();
    // The remote fetches of the JSON records (only after the remote configuration finished).
    void FetchIncomeRuleConfig();
    void FetchInterVideoConfig();
    void FetchUserValueGameConfig();
    void FetchLimitConfig();
    void FetchRoundWinRateABConfig();

    // The player-preference string under `name`, defaulting to the remote value.
    std::string GetRemoteConfig(const std::string& name) const;

    void FetchDailyFirstGameCardConfigFromLocal();
    void FetchDailyFirstGameCardConfig();

    // The first-game interstitial flag ("firstgameintercontrl": a group and a flag, or the flag).
    void Fetchfirstgameintercontrl();
    bool firstgameintercontrl() const;
    void set_firstgameintercontrl(bool on);

    // The activity string: "<group>-<b|a>|<min level>|<auto seconds>|<video seconds>".
    void InitLocalDoubleExpRankActivityConfig();
    void FetchDoubleExpRankActivityConfig();
    // Applies an activity string of the right shape (a number that is not an integer keeps its
    // value, one out of range takes the default); true only when every field was taken as given.
    bool ApplyDoubleExpRankActivityString(const std::string& value);

    // Seven-day login.
    std::vector<std::map<RewardType, int>> GetSevenDayLoginRewardConfig();
    int SevenDayLoginOpenLevel() const;
    void FetchSevenDayLoginConfig();

    // Tutorial group.
    bool UseBGroub();
    void SetutorialConfig();
    void FetchTutorialConfig();
    void FetchTutorialConfigFromLocal();

    // Activity limits: 1 for a type listed in "ha", 2 for one in "la", else 0.
    bool CanEnableActivity(const std::string& activityType) const;
    int GetActivityEnableStatus(const std::string& activityType) const;

    // The day's card text: the stored copy while its day stamp is today (local "yyyyMMdd") and it
    // is not "def"; otherwise the default. A new day first stores "def" with today's stamp and
    // reports it, so one text holds for the whole day.
    std::string GetDailyFirstGameCardConfig();
    // The stored copy when not empty; else the remote value (stored when not empty).
    std::string GetGameControlConfig();
    // When the remote text is not empty: the switch (its first "-" part is "b"), the report and
    // the stored copy.
    void FetchGameControlSystem();
    // The switch from the stored copy, when there is one.
    void FetchGameControlSystemFromLocal();

private:
    std::string RemoteValue(const std::string& key) const;
    void ApplyGameControlSwitch(const std::string& text);
    void OnRemoteFinishEvent(int key, const vantor::EventParams& args);
    void OnAttributionEvent(int key, const vantor::EventParams& args);
    template <class T>
    void FetchFromLocal(std::shared_ptr<const T>& field, const char* remoteKey, const std::string& persistedKey,
                        const char* operation);
    template <class T>
    void FetchFromRemote(std::shared_ptr<const T>& field, const char* remoteKey, const std::string& persistedKey,
                         const char* operation);

    bool m_isInit = false;
    bool m_getRemoteSuccess = false;
    int _sevenDayLoginOpenLevel = kDefaultSevenDayLoginOpenLevel;

    RemoteValueSource m_RemoteValue;
    ChannelSource m_Channel;
    GameControlSwitch m_GameControlSwitch;
    std::optional<bool> m_PendingGameControlSwitch;
};

// The analytics report of a remote value taken ("s_user_segment"); an empty value is not sent.
void ReportUserSegment(const std::string& key, const std::string& value);

}  // namespace gin
