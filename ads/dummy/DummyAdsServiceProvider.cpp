/*
 * Creates one dummy provider per ad format on construction and hands out that same shared instance
 * at every request, with the tag's type selecting the overload. Registering the configuration
 * record is a separate free function, which the constructor does not call.
 */
#include "ads/dummy/DummyAdsServiceProvider.h"

#include "ads/dummy/DummyAdProviders.h"
#include "sdk/config/ConfigInfo.h"

namespace ads::dummy {

void RegisterDummyAdsConfigs() { sdk::configuration::ConfigInfo::Register<DummyAdsConfig>("DummyAdsConfig"); }

DummyAdsServiceProvider::DummyAdsServiceProvider()
    : rewarded_(std::make_shared<DummyRewardedAdProvider>()),
      interstitial_(std::make_shared<DummyInterstitialAdProvider>()),
      banner_(std::make_shared<DummyBannerAdProvider>()) {}

std::shared_ptr<sdk::IInterstitialAdProvider> DummyAdsServiceProvider::GetService(
    ServiceTag<sdk::IInterstitialAdProvider>) {
    return interstitial_;
}
std::shared_ptr<sdk::IRewardedAdProvider> DummyAdsServiceProvider::GetService(ServiceTag<sdk::IRewardedAdProvider>) {
    return rewarded_;
}
std::shared_ptr<sdk::IBannerAdProvider> DummyAdsServiceProvider::GetService(ServiceTag<sdk::IBannerAdProvider>) {
    return banner_;
}

}  // namespace ads::dummy
