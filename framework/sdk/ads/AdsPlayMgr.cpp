/*
 * Records ad requests and runs their callbacks before returning, so callers must be ready for a
 * callback inside the call.
 */
#include "framework/sdk/ads/AdsPlayMgr.h"

#include <utility>

#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "framework/sdk/services/SdkServices.h"

namespace vantor {

AdsPlayMgr& AdsPlayMgr::S() {
    static AdsPlayMgr instance;
    return instance;
}

void AdsPlayMgr::PlayInterAdWithGroup(const std::string& tag, Callback callback, int level, int group) {
    // Recorded first, so the callback already finds its request in the list.
    requests.push_back({tag, level, group});
    if (callback) callback(false, 0.0);
}

void AdsPlayMgr::PlayRewardAdWithGroup(const std::string& tag, Callback success, Callback failed, int group) {
    CustomDataAnalysisTools::SendCustomEvent("s_ad_click", {{"item_id", tag}});
    rewardRequests.push_back({tag, 0, group});
    if (grantRewards) {
        if (success) success(true, 0.0);
        return;
    }
    // Holds one callback: a later unpaid request replaces it, even with an empty one.
    unpaidReward = std::move(success);
    if (failed) failed(false, 0.0);
}
void AdsPlayMgr::RegisterIPUEvent() { SdkCallLog::Record("AdsPlayMgr.RegisterIPUEvent"); }

}  // namespace vantor
