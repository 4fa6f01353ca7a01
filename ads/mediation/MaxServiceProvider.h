#pragma once

#include <memory>

#include "ads/layer/CrossModuleServiceProvider.h"
#include "sdk/ads/AdProviders.h"

namespace ads::max {

/// The mediation service's providers of the three formats, created together by the service locator.
class MaxServiceProvider final : public IServiceProvider<sdk::IInterstitialAdProvider>,
                                 public IServiceProvider<sdk::IRewardedAdProvider>,
                                 public IServiceProvider<sdk::IBannerAdProvider> {
public:
    static constexpr const char* TypeFullName = "Quorl.Sdk.Ads.MediationMax.MaxServiceProvider";

    MaxServiceProvider();
    std::shared_ptr<sdk::IInterstitialAdProvider> GetService(ServiceTag<sdk::IInterstitialAdProvider>) override;
    std::shared_ptr<sdk::IRewardedAdProvider> GetService(ServiceTag<sdk::IRewardedAdProvider>) override;
    std::shared_ptr<sdk::IBannerAdProvider> GetService(ServiceTag<sdk::IBannerAdProvider>) override;

private:
    std::shared_ptr<sdk::IInterstitialAdProvider> interstitial_;
    std::shared_ptr<sdk::IRewardedAdProvider> rewarded_;
    std::shared_ptr<sdk::IBannerAdProvider> banner_;
};

}  // namespace ads::max
