#include "sdk/core/analytics/AdsAnalytics.h"

#include <memory>

#include "sdk/core/analytics/AdProviderShowRequest.h"
#include "sdk/core/analytics/AdShowFailed.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/core/analytics/AnalyticsRecord.h"
#include "sdk/core/analytics/UserTriesToShowAnAd.h"

namespace sdk::analytics {

void AdsAnalytics::UserTriesToShowAnAd(const std::string& placementName, const std::string& adTypeName) {
    if (adTypeName == "interstitial")
        lastInterstitialAttempt_ = placementName;
    else if (adTypeName == "rewarded_video")
        lastRewardedAttempt_ = placementName;
    AnalyticsEventTracker::TrackEvent(std::make_shared<analytics::UserTriesToShowAnAd>(
        placementName, adTypeName, AnalyticsRecord::Current().CurrentLevelId()));
}

void AdsAnalytics::AdShowFailed(const std::string& placementName, AdUnavailableReason reason,
                                const std::string& adTypeName) {
    AnalyticsEventTracker::TrackEvent(std::make_shared<analytics::AdShowFailed>(
        placementName, adTypeName, AnalyticsRecord::Current().CurrentLevelId(),
        std::string(AdUnavailableReasonName(reason))));
}

void AdsAnalytics::AdProviderShowRequest(const std::string& placementName, const std::string& adTypeName) {
    AnalyticsEventTracker::TrackEvent(std::make_shared<analytics::AdProviderShowRequest>(
        placementName, adTypeName, AnalyticsRecord::Current().CurrentLevelId()));
}

}  // namespace sdk::analytics
