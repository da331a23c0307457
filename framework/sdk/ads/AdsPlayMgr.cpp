#include "framework/sdk/ads/AdsPlayMgr.h"

namespace vantor {

AdsPlayMgr& AdsPlayMgr::S() {
    static AdsPlayMgr instance;
    return instance;
}

void AdsPlayMgr::PlayInterAdWithGroup(const std::string& tag, Callback callback, int level, int group) {
    requests.push_back({tag, level, group});
    if (callback) callback(false, 0.0);
}

void AdsPlayMgr::PlayRewardAdWithGroup(const std::string& tag, Callback success, Callback failed, int group) {
    requests.push_back({tag, 0, group});
    unpaidReward = std::move(success);
    if (failed) failed(false, 0.0);
}

}  // namespace vantor
