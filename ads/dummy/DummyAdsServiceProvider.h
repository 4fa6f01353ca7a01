#pragma once

#include <memory>

#include "ads/layer/CrossModuleServiceProvider.h"
#include "sdk/ads/AdProviders.h"

namespace ads::dummy {

class DummyInterstitialAdProvider;
class DummyRewardedAdProvider;
class DummyBannerAdProvider;

/// The dummy providers of the three formats, which serve without any vendor.
class DummyAdsServiceProvider final : public IServiceProvider<sdk::IInterstitialAdProvider>,
                                      public IServiceProvider<sdk::IRewardedAdProvider>,
                                      public IServiceProvider<sdk::IBannerAdProvider> {
public:
    static constexpr const char* TypeFullName = "Quorl.Sdk.Ads.Dummy.DummyAdsServiceProvider";

    /// Creates the rewarded, the interstitial and the banner provider, in this order.
    DummyAdsServiceProvider();
    std::shared_ptr<sdk::IInterstitialAdProvider> GetService(ServiceTag<sdk::IInterstitialAdProvider>) override;
    std::shared_ptr<sdk::IRewardedAdProvider> GetService(ServiceTag<sdk::IRewardedAdProvider>) override;
    std::shared_ptr<sdk::IBannerAdProvider> GetService(ServiceTag<sdk::IBannerAdProvider>) override;

private:
    std::shared_ptr<DummyRewardedAdProvider> rewarded_;
    std::shared_ptr<DummyInterstitialAdProvider> interstitial_;
    std::shared_ptr<DummyBannerAdProvider> banner_;
};

}  // namespace ads::dummy
