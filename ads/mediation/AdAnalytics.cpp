#include "ads/mediation/AdAnalytics.h"

// Least form until the ad analytics are built: nothing is measured or reported.
namespace ads::max {

struct AnalyticsHelper::State {};
AnalyticsHelper::AnalyticsHelper() : state_(std::make_unique<State>()) {}
AnalyticsHelper::~AnalyticsHelper() = default;
void AnalyticsHelper::StartAdDurationTimer(const std::string&) {}
void AnalyticsHelper::MarkAdAsClicked(const std::string&) {}
void AnalyticsHelper::ClearAppKilledDuringAdData(const std::string&) {}

AdAnalytics::AdAnalytics(std::shared_ptr<IExternalAnalytics> externalAnalytics, sdk::AdType adType)
    : externalAnalytics_(std::move(externalAnalytics)), helper_(std::make_unique<AnalyticsHelper>()), adType_(adType) {}
AdAnalytics::~AdAnalytics() = default;
eng::Task<void> AdAnalytics::Initialize() { return eng::Task<void>::FromResult(); }
void AdAnalytics::RegisterAdLoadStarted(const std::string&) {}
void AdAnalytics::RegisterAdLoaded(const std::string&, const vendors::MaxAdInfo&) {}
void AdAnalytics::RegisterAdLoadFailed(const std::string&, const vendors::MaxErrorInfo&) {}
void AdAnalytics::RegisterAdShowStarted(const std::string&) {}
void AdAnalytics::StartTrackingAppKilledDuringAd(const std::string&) {}
void AdAnalytics::RegisterAdDisplayed(const std::string&) {}
void AdAnalytics::RegisterAdDisplayFailed(const std::string&) {}
void AdAnalytics::StopTrackingAppKilledDuringAd(const std::string&) {}
void AdAnalytics::RegisterAdClicked(const std::string&) {}
void AdAnalytics::RegisterAdHidden(const std::string&, const vendors::MaxAdInfo&) {}
void AdAnalytics::RegisterAdDuration(const std::string&, const std::string&) {}
std::string AdAnalytics::MakeFullScreenAdCustomData(const std::string&, const std::string&) { return "{}"; }
std::string AdAnalytics::MakeBannerAdCustomData(const std::string&, const std::string&) { return "{}"; }
eng::EventToken AdAnalytics::AddCustomBannerDataInvalidated(std::function<void()>) { return {}; }
void AdAnalytics::RemoveCustomBannerDataInvalidated(eng::EventToken) {}

sdk::AdRevenueData ApplovinMaxAdRevenue::CreateAdRevenueData(const vendors::MaxAdInfo&) { return {}; }

}  // namespace ads::max
