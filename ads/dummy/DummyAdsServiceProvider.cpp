#include "ads/dummy/DummyAdsServiceProvider.h"

// Least form: no dummy providers yet, so the ads layer's stand-by providers serve.
namespace ads::dummy {

DummyAdsServiceProvider::DummyAdsServiceProvider() = default;
std::shared_ptr<sdk::IInterstitialAdProvider> DummyAdsServiceProvider::GetService(ServiceTag<sdk::IInterstitialAdProvider>) {
    return interstitial_;
}
std::shared_ptr<sdk::IRewardedAdProvider> DummyAdsServiceProvider::GetService(ServiceTag<sdk::IRewardedAdProvider>) {
    return rewarded_;
}
std::shared_ptr<sdk::IBannerAdProvider> DummyAdsServiceProvider::GetService(ServiceTag<sdk::IBannerAdProvider>) {
    return banner_;
}

}  // namespace ads::dummy
