#include "ads/mediation/MaxServiceProvider.h"

// Least form: no mediation providers yet, so the ads layer's stand-by providers serve.
namespace ads::max {

MaxServiceProvider::MaxServiceProvider() = default;
std::shared_ptr<sdk::IInterstitialAdProvider> MaxServiceProvider::GetService(ServiceTag<sdk::IInterstitialAdProvider>) {
    return interstitial_;
}
std::shared_ptr<sdk::IRewardedAdProvider> MaxServiceProvider::GetService(ServiceTag<sdk::IRewardedAdProvider>) {
    return rewarded_;
}
std::shared_ptr<sdk::IBannerAdProvider> MaxServiceProvider::GetService(ServiceTag<sdk::IBannerAdProvider>) {
    return banner_;
}

}  // namespace ads::max
