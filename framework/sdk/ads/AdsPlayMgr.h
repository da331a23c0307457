#pragma once
// The game's ad-placement requests. Until the mediation services are built, a request is recorded
// and its callback runs at once with no ad shown (success false, revenue 0), so the flows that
// wait for an ad go on. A rewarded request reports "s_ad_click" and pays out only when
// `grantRewards` is set (no advert can be shown here otherwise: neither callback runs).
#include <functional>
#include <string>
#include <vector>

namespace vantor {

class AdsPlayMgr {
public:
    struct Request {
        std::string tag;
        int level = 0;
        int group = 0;
    };
    using Callback = std::function<void(bool success, double revenue)>;

    static AdsPlayMgr& S();
    // An interstitial for the placement `tag` at `level` in `group`; `callback` when the flow is over.
    void PlayInterAdWithGroup(const std::string& tag, Callback callback, int level, int group);
    // A rewarded advert for the placement `tag` in `group`: `success` runs when it pays out,
    // `failed` (may be none) when it does not. No advert can be shown yet: the request is recorded
    // in `rewardRequests`; with `grantRewards` it pays out at once, otherwise `failed` runs at once
    // and `success` is kept in `unpaidReward` (a test pays it out by calling it).
    void PlayRewardAdWithGroup(const std::string& tag, Callback success, Callback failed, int group);
    // The ad-impression counter; no impression arrives until the mediation services are built,
    // so the registration is only recorded.
    void RegisterIPUEvent();

    Callback unpaidReward;

    std::vector<Request> requests;
    std::vector<Request> rewardRequests;
    bool grantRewards = false;
};

}  // namespace vantor
