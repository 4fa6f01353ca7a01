/*
 * Builds the interstitial, rewarded and banner providers over one set of shared parts and hands
 * them out by interface. The default constructor gets the parts from `DefaultParts`, while the
 * other takes them from the caller. Since the three providers hold the same initializer, they
 * share a single SDK start and its state.
 */
#include "ads/mediation/MaxServiceProvider.h"

#include "ads/mediation/ApplovinMaxBannerAdProvider.h"
#include "ads/mediation/ApplovinMaxInterstitialAdProvider.h"
#include "ads/mediation/ApplovinMaxRewardedAdProvider.h"
#include "ads/mediation/QuorlSdkAnalytics.h"
#include "sdk/config/Config.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace ads::max {

MaxServiceProvider::Parts MaxServiceProvider::DefaultParts() {
    Parts parts;
    parts.logger = sdk::LoggerFactory::Create(sdk::logging::categories::MediationMax);
    // The initializer and the providers' analytics use this same instance, so the user id given to
    // the SDK comes from the object the providers report through.
    parts.externalAnalytics = std::make_shared<QuorlSdkAnalytics>();
    // The configuration is looked up when the service starts (its records' defaults when none could be read).
    parts.initializer = std::make_shared<MaxInitializer>(parts.externalAnalytics, nullptr,
                                                         &sdk::privacy::PrivacyService::Current(), parts.logger);
    parts.monitors = CreateAdMonitors(AdMonitorClasses());
    return parts;
}

MaxServiceProvider::MaxServiceProvider() : MaxServiceProvider(DefaultParts()) {}

// The body reads `parts_`, because the parameter has already been moved from.
MaxServiceProvider::MaxServiceProvider(Parts parts) : parts_(std::move(parts)) {
    // Each provider gets its own `AdAnalytics`, fixed to its ad type, over the shared external
    // analytics.
    interstitial_ = std::make_shared<ApplovinMaxInterstitialAdProvider>(
        parts_.logger, parts_.initializer,
        std::make_shared<AdAnalytics>(parts_.externalAnalytics, sdk::AdType::Interstitial),
        parts_.monitors.interstitial);
    rewarded_ = std::make_shared<ApplovinMaxRewardedAdProvider>(
        parts_.logger, parts_.initializer,
        std::make_shared<AdAnalytics>(parts_.externalAnalytics, sdk::AdType::RewardedVideo), parts_.monitors.rewarded);
    banner_ = std::make_shared<ApplovinMaxBannerAdProvider>(
        parts_.logger, parts_.initializer, std::make_shared<AdAnalytics>(parts_.externalAnalytics, sdk::AdType::Banner),
        parts_.monitors.banner);
}

MaxServiceProvider::~MaxServiceProvider() = default;

// The tag type selects the overload, and repeated calls return the same instance. The conversion
// to the interface needs the complete provider class, which the header only forward-declares, so
// the body belongs here.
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
