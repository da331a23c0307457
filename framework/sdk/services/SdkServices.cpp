/*
 * Backs the SDK calls with process-wide statics and the player preferences. The init calls and the
 * consent form leave an entry in one shared call log. Remote configuration has two sources: the
 * settings' default list until SetFetchedValues runs, then the fetched map alone until Reset. The
 * analytics getters read the preferences on each call, so a value stored later is seen by the next
 * call.
 */
#include "framework/sdk/services/SdkServices.h"

#include <algorithm>
#include <chrono>

#include "engine/base/PlatformLog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/text/Log.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"

namespace vantor {

// The local static is built on first use, so a call made during another file's static
// initialisation still finds a constructed list. Callers get the live list, and a later Record may
// invalidate iterators into it.
std::vector<std::string>& SdkCallLog::Calls() {
    static std::vector<std::string> calls;
    return calls;
}

bool SdkCallLog::Has(const std::string& call) {
    const auto& c = Calls();
    return std::find(c.begin(), c.end(), call) != c.end();
}

void PylonMgr::Init() {
    Log::i("[Pylon] init start");
    SdkCallLog::Record("PylonMgr.Init");
    Log::i("[Pylon] init finish");
}

namespace {
bool g_PushEnabled = false;
}

void ClientPushMgr::Init(bool enabled) {
    SdkCallLog::Record("ClientPushMgr.Init");
    g_PushEnabled = enabled;
    // A stored time ends the call here, so a repeated Init changes the enabled flag set above but
    // leaves the first install time alone.
    if (engine::PlayerPrefs::HasKey(kInstallTimeKey)) return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    engine::PlayerPrefs::SetString(kInstallTimeKey, std::to_string(ms));
    engine::PlayerPrefs::Save();
}

bool ClientPushMgr::enabled() { return g_PushEnabled; }

void UMPMgr::ShowPrivacyOptionsForm() { SdkCallLog::Record("UMPMgr.ShowPrivacyOptionsForm"); }

SDKConfig& SDKConfig::S() {
    static SDKConfig config;
    return config;
}

std::optional<std::string> SDKConfig::DefaultString(const std::string& name) const {
    // The first match wins when a name is listed twice.
    for (const auto& e : remoteConfig.stirngConfigs)
        if (e.name == name) return e.stringValue;
    return std::nullopt;
}

void SdkDebugLogTool::LogInfo(const std::string& text) {
    if (SDKConfig::S().sdkLogEnabled) engine::PlatformLog::Info(text);
}

RemoteConfigMgr& RemoteConfigMgr::S() {
    static RemoteConfigMgr mgr;
    return mgr;
}

std::string RemoteConfigMgr::GetRemoteConfigStringValue(const std::string& key) const {
    if (!m_Initialised) return SDKConfig::S().DefaultString(key).value_or(std::string());
    const auto it = m_Values.find(key);
    return it == m_Values.end() ? std::string() : it->second;
}

void RemoteConfigMgr::SetFetchedValues(std::map<std::string, std::string> values) {
    m_Values = std::move(values);
    // Set even for an empty map; from then on a key the fetch lacks gives "" and not its default.
    m_Initialised = true;
}

void RemoteConfigMgr::Reset() {
    m_Values.clear();
    m_Initialised = false;
}

void DataAnalysisMgr::CustomEventDic(const std::string& name,
                                     const std::vector<std::pair<std::string, std::string>>& params) {
    CustomDataAnalysisTools::SendCustomEvent(name, params);
}

int DataAnalysisMgr::GetChannelType() {
    const std::string v = engine::PlayerPrefs::GetString(kChannelKey, "taurusx");
    if (v == "taurusx") return 1;
    if (v == "adjoe") return 2;
    return 0;
}

std::string DataAnalysisMgr::GetCountryCodeSync() {
    return engine::PlayerPrefs::GetString(kCountryCodeKey, kDefaultCountryCode);
}

AdsRevenueSaveInfo DataAnalysisMgr::GetAdsRevenueSaveInfo() {
    AdsRevenueSaveInfo info;
    // The stored value is a float widened to double, so a saved 0.1 reads back as about
    // 0.100000001; compare with a tolerance.
    if (engine::PlayerPrefs::HasKey(kRevenueKey)) info.cau = engine::PlayerPrefs::GetFloat(kRevenueKey, -999.0f);
    return info;
}

}  // namespace vantor
