#pragma once

#include "ads/mediation/MaxFullScreenAdProvider.h"

namespace ads::max {

/// The rewarded ads of the mediation service: the interstitial provider's behaviour with the rewarded calls, and
/// the reward passed on in the order the service delivers it.
class ApplovinMaxRewardedAdProvider final : public MaxFullScreenAdProvider<RewardedProviderTraits> {
public:
    using MaxFullScreenAdProvider::MaxFullScreenAdProvider;

    eng::EventToken AddAdRewardEarned(sdk::AdRewardHandler handler) override {
        return adRewardEarned_.Add(std::move(handler));
    }
    void RemoveAdRewardEarned(eng::EventToken token) override { adRewardEarned_.Remove(token); }
};

}  // namespace ads::max
