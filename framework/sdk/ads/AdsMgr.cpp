/*
 * Provides one shared manager that records its init and banner calls and stores the interstitial
 * pacing strings it is given.
 */
#include "framework/sdk/ads/AdsMgr.h"

#include "framework/sdk/services/SdkServices.h"

namespace vantor {

AdsMgr& AdsMgr::S() {
    static AdsMgr mgr;
    return mgr;
}

void AdsMgr::Init() {
    SdkCallLog::Record("AdsMgr.Init");
    initialised = true;
}

void AdsMgr::ShowBanner(const std::string& name) { SdkCallLog::Record("AdsMgr.ShowBanner " + name); }
void AdsMgr::HideBanner(const std::string& name) { SdkCallLog::Record("AdsMgr.HideBanner " + name); }

void AdsMgr::InitRemoteInterCd(const std::string& config) {
    if (!config.empty()) interCd = config;
}

void AdsMgr::InitRemoteInterArgsCd(const std::string& config, bool remote) {
    // An empty string leaves the flag unchanged as well, so the flag belongs to the string in
    // force.
    if (config.empty()) return;
    interArgsCd = config;
    isRemoteArgs = remote;
}

}  // namespace vantor
