#include "ads/mediation/MaxServiceProvider.h"

#include "ads/mediation/ApplovinMaxInterstitialAdProvider.h"
#include "ads/mediation/ApplovinMaxRewardedAdProvider.h"
#include "sdk/config/Config.h"
#include "sdk/core/Identifiers.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace ads::max {

namespace {

// Slot (filled at merge): stands for the SDK's analytics (`QuorlSdkAnalytics`) until they join the mediation
// layer: ready at once, the SDK's player id, nothing tracked, no custom data.
class SdkAnalyticsSlot final : public IExternalAnalytics {
public:
    eng::EventToken AddCustomBannerDataInvalidated(std::function<void()>) override { return {}; }
    void RemoveCustomBannerDataInvalidated(eng::EventToken) override {}
    std::string UserId() const override { return sdk::Identifiers::QuorlGamesId(); }
    eng::Task<void> Initialize() override { return eng::Task<void>::FromResult(); }
    void TrackEvent(const sdk::analytics::AnalyticsEvent&) override {}
    std::string GetCustomFullScreenAdDataFor(const std::string&, const std::string&) override { return "{}"; }
    std::string GetCustomBannerDataFor(const std::string&, const std::string&) override { return "{}"; }
};

}  // namespace

MaxServiceProvider::Parts MaxServiceProvider::DefaultParts() {
    Parts parts;
    parts.logger = sdk::LoggerFactory::Create(sdk::logging::categories::MediationMax);
    parts.externalAnalytics = std::make_shared<SdkAnalyticsSlot>();
    parts.initializer = std::make_shared<MaxInitializer>(parts.externalAnalytics, sdk::configuration::Config::Service(),
                                                         &sdk::privacy::PrivacyService::Current(), parts.logger);
    parts.monitors = CreateAdMonitors(AdMonitorClasses());
    return parts;
}

MaxServiceProvider::MaxServiceProvider() : MaxServiceProvider(DefaultParts()) {}

MaxServiceProvider::MaxServiceProvider(Parts parts) : parts_(std::move(parts)) {
    interstitial_ = std::make_shared<ApplovinMaxInterstitialAdProvider>(
        parts_.logger, parts_.initializer,
        std::make_shared<AdAnalytics>(parts_.externalAnalytics, sdk::AdType::Interstitial),
        parts_.monitors.interstitial);
    rewarded_ = std::make_shared<ApplovinMaxRewardedAdProvider>(
        parts_.logger, parts_.initializer,
        std::make_shared<AdAnalytics>(parts_.externalAnalytics, sdk::AdType::RewardedVideo), parts_.monitors.rewarded);
    // Slot (filled at merge): the banner provider, over the same logger and initializer, its own analytics of
    // ad type Banner and the banner monitors:
    //   banner_ = std::make_shared<ApplovinMaxBannerAdProvider>(parts_.logger, parts_.initializer,
    //       std::make_shared<AdAnalytics>(parts_.externalAnalytics, sdk::AdType::Banner), parts_.monitors.banner);
}

MaxServiceProvider::~MaxServiceProvider() = default;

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
