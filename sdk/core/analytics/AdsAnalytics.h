#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "eng/json/Json.h"
#include "eng/task/Task.h"
#include "sdk/ads/AdFrontEnds.h"
#include "sdk/core/AdRevenueData.h"
#include "sdk/core/AdUnavailableReason.h"
#include "sdk/core/analytics/AttributionAdViewEventManager.h"

namespace sdk::configuration {
class IConfigService;
}

namespace sdk::analytics {

/// The ad tracker the ads layer's front ends call (reached as `Analytics::Ads`). Once `Initialize`d with the ads
/// layer it follows the providers' events: it counts watched ads (per session, lifetime, first time per
/// placement), sends the attribution events that count them, and passes each revenue on.
class AdsAnalytics {
public:
    static constexpr const char* BannerAdTypeName = "banner";
    static constexpr const char* InterstitialAdTypeName = "interstitial";
    static constexpr const char* RewardedVideoAdTypeName = "rewarded_video";
    static constexpr const char* LifetimeRewardedVideoAdsWatchedKey = "com.quorlgames.quorlvantle.lifetime_rw_watched";
    static constexpr const char* LifetimeInterstitialAdsWatchedKey = "com.quorlgames.quorlvantle.lifetime_is_watched";
    /// "{0}" is the placement name.
    static constexpr const char* RewardedADFirstTimeTakenEverKey =
        "com.quorlgames.quorlvantle.rewarded_ad_first_time_taken_ever_{0}";
    static constexpr const char* InterstitialADFirstTimeKey =
        "com.quorlgames.quorlvantle.interstitial_ad_first_time_{0}";
    /// One of the keys above for `placement`.
    static std::string PlacementKey(const char* pattern, const std::string& placement);

    /// Makes the ad-view event manager over "sdk-attribution-ad-view", then subscribes to the banner, interstitial
    /// and rewarded sources, in that order. Subscriptions stay for the world's life; a second call does nothing.
    void Initialize(IAdverts& adverts, configuration::IConfigService& configService);

    /// Remembers the placement as the last interstitial or rewarded attempt (by the ad type name "interstitial"
    /// or "rewarded_video"), then tracks the attempt.
    void UserTriesToShowAnAd(const std::string& placementName, const std::string& adTypeName);
    void AdShowFailed(const std::string& placementName, AdUnavailableReason reason, const std::string& adTypeName);
    void AdProviderShowRequest(const std::string& placementName, const std::string& adTypeName);
    void RewardedAdSuggested(const std::string& placementName, std::optional<eng::Json> extraParameters = std::nullopt);

    int32_t RewardedAdsWatched() const;
    int32_t InterstitialAdsWatched() const;
    /// Always none.
    std::optional<std::string> GetCurrentImpressionIdFor(const std::string& placementId) const { return std::nullopt; }

    const std::string& LastInterstitialPlacementNameAttempt() const { return lastInterstitialAttempt_; }
    const std::string& LastRewardedPlacementNameAttempt() const { return lastRewardedAttempt_; }
    void SetLastInterstitialPlacementNameAttempt(std::string name) { lastInterstitialAttempt_ = std::move(name); }
    void SetLastRewardedPlacementNameAttempt(std::string name) { lastRewardedAttempt_ = std::move(name); }

    /// Null until `Initialize`.
    AttributionAdViewEventManager* AdViewEventManager() const { return attributionAdViewEventManager_.get(); }

    // The providers' events, as the subscriptions handle them.
    void OnInterstitialShown(const AdInfoPtr& info);
    void OnRewardEarned(const AdInfoPtr& info);
    /// Runs on: the monetisation profile, the analytics back ends, then (on the main thread) the ad-view event.
    void OnAdRevenuePaid(const AdRevenueData& revenue, const std::string& adTypeName);

private:
    static eng::Task<void> HandleRevenue(AdsAnalytics* self, AdRevenueData revenue);
    /// Adds one to a lifetime count; on an even count sends `evenEvent` to attribution and as a design event.
    static void CountLifetime(const char* key, const char* evenEvent);

    std::set<std::string> rewardedAdsTakenThisSession_;
    std::string lastInterstitialAttempt_;
    std::string lastRewardedAttempt_;
    std::unique_ptr<AttributionAdViewEventManager> attributionAdViewEventManager_;
};

}  // namespace sdk::analytics
