#pragma once
// The ads manager in its least form until the mediation services are built: calls are recorded
// (`SdkCallLog`) and complete at once; no ad data arrives, so `m_IsDataInit` stays false. The
// interstitial pacing strings handed in by the user-value rules are kept as given.
#include <string>

namespace vantor {

class AdsMgr {
public:
    static AdsMgr& S();

    void Init();
    void ShowBanner(const std::string& name);
    void HideBanner(const std::string& name);
    // Ignore an empty string; otherwise keep it as the pacing in force.
    void InitRemoteInterCd(const std::string& config);
    void InitRemoteInterArgsCd(const std::string& config, bool isRemoteArgs);

    bool m_IsDataInit = false;
    bool initialised = false;
    std::string interCd;
    std::string interArgsCd;
    bool isRemoteArgs = false;
};

}  // namespace vantor
