#pragma once
// The SDK services the start-up and the game shell call, in their least form until the SDK layer
// is built: each call is recorded (`SdkCallLog`) and completes at once. The remote-configuration
// service answers from the SDK settings' default strings until a fetch hands in values; the
// analytics hub forwards to the game's report sink; the channel, the country code and the ad
// revenue come from the player preferences the SDK adapters keep.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantor {

// What the stand-ins were asked, in order ("PylonMgr.Init", "UMPMgr.ShowPrivacyOptionsForm", ...).
class SdkCallLog {
public:
    static std::vector<std::string>& Calls();
    static void Record(std::string call) { Calls().push_back(std::move(call)); }
    static bool Has(const std::string& call);
};

// The native plugin layer: logs its start and finish; asks for nothing on this platform.
class PylonMgr {
public:
    static void Init();
};

// Local pushes: records whether they are enabled and the install time ("ClientPush_InstallTimeMs",
// UTC Unix milliseconds as decimal text, written once).
class ClientPushMgr {
public:
    static constexpr const char* kInstallTimeKey = "ClientPush_InstallTimeMs";
    static void Init(bool enabled);
    static bool enabled();
};

// Consent: no form is available on this platform.
class UMPMgr {
public:
    static void ShowPrivacyOptionsForm();
};

// The SDK settings asset: the packaged default strings of the remote configuration.
struct RemoteInfoStringConfig {
    std::string name;
    std::string stringValue;
};
class SDKConfig {
public:
    struct RemoteConfig {
        std::vector<RemoteInfoStringConfig> stirngConfigs;
    };
    static SDKConfig& S();
    RemoteConfig remoteConfig;
    bool sdkLogEnabled = false;
    // The default string of `name`, none when the list has no such entry.
    std::optional<std::string> DefaultString(const std::string& name) const;
};

// Writes an engine log line only while SDK logging is on.
class SdkDebugLogTool {
public:
    static void LogInfo(const std::string& text);
};

// The remote-configuration service. Before a fetch has handed in values it answers the SDK
// settings' default strings; afterwards the fetched string ("" when the fetch has none).
class RemoteConfigMgr {
public:
    static RemoteConfigMgr& S();
    std::string GetRemoteConfigStringValue(const std::string& key) const;
    // A finished fetch: its values replace the defaults (the caller sends the finish event).
    void SetFetchedValues(std::map<std::string, std::string> values);
    bool initialised() const { return m_Initialised; }
    void Reset();

private:
    bool m_Initialised = false;
    std::map<std::string, std::string> m_Values;
};

// The persisted ad-revenue totals; `cau` is -999 while the revenue has not been measured.
struct AdsRevenueSaveInfo {
    double cau = -999;
};

// The analytics hub.
class DataAnalysisMgr {
public:
    static constexpr const char* kChannelKey = "Adjust_IsTaurusx";
    static constexpr const char* kCountryCodeKey = "Data_CountryCode";
    static constexpr const char* kRevenueKey = "Data_AdsRevenueCau";
    static constexpr const char* kDefaultCountryCode = "US";

    // Forwards to the game's report sink.
    static void CustomEventDic(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params);
    // The install attribution channel as the game's channel number: "taurusx" (the default) is
    // Taurusx 1, "adjoe" Adjoe 2, any other stored value Other 0.
    static int GetChannelType();
    // The stored country code, or the default.
    static std::string GetCountryCodeSync();
    // The stored cumulated revenue, -999 when none is stored.
    static AdsRevenueSaveInfo GetAdsRevenueSaveInfo();
};

}  // namespace vantor
