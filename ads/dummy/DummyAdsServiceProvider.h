#pragma once

#include <memory>

#include "ads/layer/CrossModuleServiceProvider.h"
#include "sdk/ads/AdProviders.h"

namespace ads::dummy {

/// The dummy providers of the three formats, which serve without any vendor.
class DummyAdsServiceProvider final : public IServiceProvider<sdk::IInterstitialAdProvider>,
                                 public IServiceProvider<sdk::IRewardedAdProvider>,
                                 public IServiceProvider<sdk::IBannerAdProvider> {
public:
    static constexpr const char* TypeFullName = "Quorl.Sdk.Ads.Dummy.DummyAdsServiceProvider";

    DummyAdsServiceProvider();
    std::shared_ptr<sdk::IInterstitialAdProvider> GetService(ServiceTag<sdk::IInterstitialAdProvider>) override;
    std::shared_ptr<sdk::IRewardedAdProvider> GetService(ServiceTag<sdk::IRewardedAdProvider>) override;
    std::shared_ptr<sdk::IBannerAdProvider> GetService(ServiceTag<sdk::IBannerAdProvider>) override;

private:
    std::shared_ptr<sdk::IInterstitialAdProvider> interstitial_;
    std::shared_ptr<sdk::IRewardedAdProvider> rewarded_;
    std::shared_ptr<sdk::IBannerAdProvider> banner_;
};

}  // namespace ads::dummy
