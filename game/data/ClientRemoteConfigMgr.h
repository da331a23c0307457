#pragma once
// The game's view of the remote configuration, as far as the steering layer reads it: the
// user-value and round win-rate records of the install channel, the daily-first-game card text
// and the game-control text, with their player-preference copies. A plain singleton; main
// thread only.
//
// The remote-configuration service, the install channel and the records read from it are handed
// in by the layers that own them (`SetRemoteValueSource`, `SetChannelSource`, the two record
// members); without them there is no remote value, the channel is Taurusx and the records are
// none, so every reader falls back to its built-in default. The steering layer's switch of the
// game-control schedule lies above this library and is reached through `SetGameControlSwitch`.
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

    // The string value of a remote key ("" when unknown or when no source is set).
    void SetRemoteValueSource(RemoteValueSource source) { m_RemoteValue = std::move(source); }
    // The install attribution channel (Taurusx when no source is set).
    void SetChannelSource(ChannelSource source) { m_Channel = std::move(source); }
    ChannelType GetCurrentChannelType() const;
    // Receives the game-control switch. A switch read before the receiver was set is handed to it
    // at once, so the order of start-up does not lose it.
    void SetGameControlSwitch(GameControlSwitch receiver);

    // The records of the remote keys "UserValueGameConfigAll" and "RoundWinRateABConfigNew".
    std::shared_ptr<const UserValueGameConfigWrapper> UserValueGameConfig;
    std::shared_ptr<const RoundWinRateABConfigWrapper> RoundWinRateABConfig;

    // The variant of the install channel ("or" for Other, "aj" for Adjoe, "tr" otherwise),
    // falling back to "tr" when that variant is missing; none without a record.
    std::shared_ptr<const ChannelUserValueGameConfig> GetMatchedUserValueGameConfig() const;
    std::shared_ptr<const ChannelRoundWinRateABConfig> GetMatchedRoundWinRateABConfig() const;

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

    RemoteValueSource m_RemoteValue;
    ChannelSource m_Channel;
    GameControlSwitch m_GameControlSwitch;
    std::optional<bool> m_PendingGameControlSwitch;
};

// The analytics report of a remote value taken ("s_user_segment"); an empty value is not sent.
void ReportUserSegment(const std::string& key, const std::string& value);

}  // namespace gin
