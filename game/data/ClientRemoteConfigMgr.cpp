#include "game/data/ClientRemoteConfigMgr.h"

#include <exception>

#include "engine/base/PlatformLog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/res/TableConvert.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"

namespace gin {
namespace {

void LogFailure(const char* operation, const std::exception& ex) {
    engine::PlatformLog::Error(std::string("[ClientRemoteConfigMgr] ") + operation + " failed: " + ex.what());
}

// The channel's variant, falling back to the default one; a failure is logged as the operation's.
template <class Variant>
std::shared_ptr<const Variant> Matched(const RemoteConfigWrapper<Variant>* wrapper, ChannelType channel,
                                       const char* operation) {
    try {
        if (!wrapper) return nullptr;
        std::shared_ptr<Variant> chosen;
        if (channel == ChannelType::Other) chosen = wrapper->or_;
        else if (channel == ChannelType::Adjoe) chosen = wrapper->aj;
        else chosen = wrapper->tr;
        return chosen ? chosen : wrapper->tr;
    } catch (const std::exception& ex) {
        LogFailure(operation, ex);
        return nullptr;
    }
}

}  // namespace

void ReportUserSegment(const std::string& key, const std::string& value) {
    if (value.empty()) return;
    vantor::CustomDataAnalysisTools::SendCustomEvent("s_user_segment", {{"item_id", key}, {"type", value}});
}

ChannelType ClientRemoteConfigMgr::GetCurrentChannelType() const {
    return m_Channel ? m_Channel() : ChannelType::Taurusx;
}

void ClientRemoteConfigMgr::SetGameControlSwitch(GameControlSwitch receiver) {
    m_GameControlSwitch = std::move(receiver);
    if (m_GameControlSwitch && m_PendingGameControlSwitch) m_GameControlSwitch(*m_PendingGameControlSwitch);
}

std::string ClientRemoteConfigMgr::RemoteValue(const std::string& key) const {
    return m_RemoteValue ? m_RemoteValue(key) : std::string();
}

std::shared_ptr<const ChannelUserValueGameConfig> ClientRemoteConfigMgr::GetMatchedUserValueGameConfig() const {
    return Matched(UserValueGameConfig.get(), GetCurrentChannelType(), "GetMatchedUserValueGameConfig");
}

std::shared_ptr<const ChannelRoundWinRateABConfig> ClientRemoteConfigMgr::GetMatchedRoundWinRateABConfig() const {
    return Matched(RoundWinRateABConfig.get(), GetCurrentChannelType(), "GetMatchedRoundWinRateABConfig");
}

std::string ClientRemoteConfigMgr::GetDailyFirstGameCardConfig() {
    try {
        using engine::PlayerPrefs;
        const std::string today = engine::WallClock::Now().ToString("yyyyMMdd");
        if (PlayerPrefs::HasKey(kDailyFirstGameCardConfigKey) && PlayerPrefs::HasKey(kDailyFirstGameCardConfigDateKey)) {
            if (PlayerPrefs::GetString(kDailyFirstGameCardConfigDateKey) == today) {
                const std::string text =
                    PlayerPrefs::GetString(kDailyFirstGameCardConfigKey, kDefaultDailyFirstGameCardConfig);
                if (!text.empty()) return text == "def" ? kDefaultDailyFirstGameCardConfig : text;
            } else {
                PlayerPrefs::DeleteKey(kDailyFirstGameCardConfigKey);
                PlayerPrefs::DeleteKey(kDailyFirstGameCardConfigDateKey);
            }
        }
        PlayerPrefs::SetString(kDailyFirstGameCardConfigKey, "def");
        PlayerPrefs::SetString(kDailyFirstGameCardConfigDateKey, today);
        ReportUserSegment(kDailyFirstGameCardConfigKey, "def");
    } catch (const std::exception& ex) {
        LogFailure("GetDailyFirstGameCardConfig", ex);
    }
    return kDefaultDailyFirstGameCardConfig;
}

std::string ClientRemoteConfigMgr::GetGameControlConfig() {
    try {
        const std::string stored = engine::PlayerPrefs::GetString(kGameControlKey);
        if (!stored.empty()) return stored;
        const std::string remote = RemoteValue(kGameControlKey);
        if (!remote.empty()) {
            engine::PlayerPrefs::SetString(kGameControlKey, remote);
            return remote;
        }
        return stored;
    } catch (const std::exception& ex) {
        LogFailure("GetGameControlConfig", ex);
        return engine::PlayerPrefs::GetString(kGameControlKey);
    }
}

void ClientRemoteConfigMgr::ApplyGameControlSwitch(const std::string& text) {
    const bool enabled = vantor::TableConvert::Split(text, '-').front() == "b";
    m_PendingGameControlSwitch = enabled;
    if (m_GameControlSwitch) m_GameControlSwitch(enabled);
}

void ClientRemoteConfigMgr::FetchGameControlSystem() {
    try {
        const std::string remote = RemoteValue(kGameControlKey);
        if (remote.empty()) return;
        ApplyGameControlSwitch(remote);
        ReportUserSegment(kGameControlKey, remote);
        engine::PlayerPrefs::SetString(kGameControlKey, remote);
    } catch (const std::exception& ex) {
        LogFailure("FetchGameControlSystem", ex);
    }
}

void ClientRemoteConfigMgr::FetchGameControlSystemFromLocal() {
    try {
        const std::string stored = engine::PlayerPrefs::GetString(kGameControlKey);
        if (!stored.empty()) ApplyGameControlSwitch(stored);
    } catch (const std::exception& ex) {
        LogFailure("FetchGameControlSystemFromLocal", ex);
    }
}

}  // namespace gin
