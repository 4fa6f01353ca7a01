/*
 * Turns the ad providers' callbacks into analytics events, attribution events and watched-ad
 * counts. Initialize subscribes once; after that, shown interstitials and earned rewards update
 * the analytics record, the per-placement first-time flags and the lifetime counts kept in Prefs.
 * Paid revenue of the three formats goes through one coroutine that passes it on step by step. The
 * remaining public calls are made by the ads layer itself and track a single event each.
 */
#include "sdk/core/analytics/AdsAnalytics.h"

#include <exception>
#include <limits>
#include <memory>

#include "eng/prefs/Prefs.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/config/ConfigService.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/ThreadUtils.h"
#include "sdk/core/analytics/AdProviderShowRequest.h"
#include "sdk/core/analytics/AdShowFailed.h"
#include "sdk/core/analytics/AdTrackerEvents.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/core/analytics/AnalyticsRecord.h"
#include "sdk/core/analytics/AttributionEventCounter.h"
#include "sdk/core/analytics/GameplayClock.h"
#include "sdk/core/analytics/PlayerMonetizationProfile.h"
#include "sdk/core/analytics/RewardedAdSuggested.h"
#include "sdk/core/analytics/UserTriesToShowAnAd.h"
#include "sdk/logging/LogCategories.h"

namespace sdk::analytics {

namespace {

// Sent for interstitials and rewarded videos alike, so it counts the two formats together.
constexpr const char* kCountRvIsWatched = "count_rv-is_watched";

// No current level becomes 0, so events built with this always write a number as their level id.
// Those given CurrentLevelId() directly can write null.
int32_t Level() { return AnalyticsRecord::Current().CurrentLevelId().value_or(0); }

// A null info counts as an empty placement; the string is static so that the returned reference
// outlives the call.
const std::string& PlacementOf(const AdInfoPtr& info) {
    static const std::string none;
    return info ? info->PlacementName() : none;
}

template <class E, class... A>
void Track(A&&... args) {
    AnalyticsEventTracker::TrackEvent(std::make_shared<E>(std::forward<A>(args)...));
}

void Attribution(const std::string& name) { QuorlVantle::Bridge().TrackAttributionEvent(name, eng::Json::object()); }

std::shared_ptr<ILogger> Logger() { return LoggerFactory::Create(sdk::logging::categories::AdsAnalytics); }

}  // namespace

void AdsAnalytics::Initialize(IAdverts& adverts, configuration::IConfigService& configService) {
    // Once per world: a second subscription would count every ad twice.
    if (attributionAdViewEventManager_) return;
    // The manager doubles as the "already initialised" mark tested above, so it is set before any
    // subscription is made.
    attributionAdViewEventManager_ =
        std::make_unique<AttributionAdViewEventManager>(configService.GetHandle<AttributionConfig>());

    IBannerAdProvider& banner = adverts.BannerAdProvider();
    banner.AddAdClicked([](const AdInfoPtr& info) { Track<BannerAdClicked>(PlacementOf(info)); });
    adverts.Banner().Events().AddAdLoadFailed(
        [](const AdInfoPtr& info) { Track<BannerAdLoadFailed>(PlacementOf(info)); });
    // Handlers that capture `this` need the tracker to live as long as the providers can raise
    // events.
    banner.AddAdRevenuePaid([this](const AdRevenueData& r) { OnAdRevenuePaid(r, BannerAdTypeName); });

    IInterstitialAdProvider& interstitial = adverts.InterstitialAdProvider();
    // Loading is not tied to a placement here, so the ready and load-failed events carry an empty
    // one. Level() runs when the event fires, not when subscribing.
    interstitial.AddAdLoaded([](const AdInfoPtr&) { Track<InterstitialAdReady>(std::string(), Level()); });
    interstitial.AddAdLoadFailed([](const AdInfoPtr&) { Track<InterstitialAdLoadFailed>(std::string(), Level()); });
    interstitial.AddAdHidden([](const AdInfoPtr& info) { Track<InterstitialAdClosed>(PlacementOf(info), Level()); });
    interstitial.AddAdClicked([](const AdInfoPtr& info) { Track<InterstitialAdClicked>(PlacementOf(info), Level()); });
    interstitial.AddAdShowFailed(
        [](const AdInfoPtr& info) { Track<InterstitialAdShowFailed>(PlacementOf(info), Level()); });
    interstitial.AddAdShown([this](const AdInfoPtr& info) { OnInterstitialShown(info); });
    interstitial.AddAdRevenuePaid([this](const AdRevenueData& r) { OnAdRevenuePaid(r, InterstitialAdTypeName); });

    IRewardedAdProvider& rewarded = adverts.RewardedAdProvider();
    rewarded.AddAdRewardEarned([this](const AdInfoPtr& info, const AdRewardPtr&) { OnRewardEarned(info); });
    rewarded.AddAdShowFailed([](const AdInfoPtr& info) { Track<RewardedAdShowFailed>(PlacementOf(info), Level()); });
    rewarded.AddAdShown([](const AdInfoPtr& info) { Track<RewardedAdOpened>(PlacementOf(info), Level()); });
    rewarded.AddAdHidden([](const AdInfoPtr& info) { Track<RewardedAdClosed>(PlacementOf(info), Level()); });
    rewarded.AddAdRevenuePaid([this](const AdRevenueData& r) { OnAdRevenuePaid(r, RewardedVideoAdTypeName); });
}

void AdsAnalytics::UserTriesToShowAnAd(const std::string& placementName, const std::string& adTypeName) {
    // Any other ad type, such as "banner", leaves both remembered placements as they were but is
    // still tracked.
    if (adTypeName == InterstitialAdTypeName)
        lastInterstitialAttempt_ = placementName;
    else if (adTypeName == RewardedVideoAdTypeName)
        lastRewardedAttempt_ = placementName;
    // The `analytics::` prefix is needed: inside this class the bare name means the method, not
    // the event type.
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

void AdsAnalytics::RewardedAdSuggested(const std::string& placementName, std::optional<eng::Json> extraParameters) {
    auto event =
        std::make_shared<analytics::RewardedAdSuggested>(placementName, AnalyticsRecord::Current().CurrentLevelId());
    event->ExtraParameters = std::move(extraParameters);
    AnalyticsEventTracker::TrackEvent(std::move(event));
}

int32_t AdsAnalytics::RewardedAdsWatched() const { return AnalyticsRecord::Current().Ads().RewardedAdsWatched; }
int32_t AdsAnalytics::InterstitialAdsWatched() const { return AnalyticsRecord::Current().Ads().InterstitialAdsWatched; }

// Going from 3 to 4 sends `evenEvent`; going from 4 to 5 only stores the count.
void AdsAnalytics::CountLifetime(const char* key, const char* evenEvent) {
    const int previous = eng::Prefs::GetInt(key, 0);
    // The count stops at the largest 32-bit value instead of wrapping to a negative one.
    const int next = previous < std::numeric_limits<int>::max() ? previous + 1 : previous;
    eng::Prefs::SetInt(key, next);
    eng::Prefs::Save();
    // A count stuck at the maximum has not changed and so sends nothing; a negative stored value
    // climbs silently until it is above zero.
    if (next != previous && next > 0 && next % 2 == 0) {
        Attribution(evenEvent);
        Analytics::DesignEvent(evenEvent, nullptr);
    }
}

// An interstitial counts as watched as soon as it is shown, whether or not it is later clicked or
// closed normally.
void AdsAnalytics::OnInterstitialShown(const AdInfoPtr& info) {
    const std::string& placement = PlacementOf(info);
    AnalyticsRecord& record = AnalyticsRecord::Current();
    record.Ads().InterstitialAdsWatched += 1;
    record.Save();
    AttributionEventCounter::Current().IncrementValue(AttributionEventCounter::Type::IsWatched);
    Attribution("is_watched");
    Track<InterstitialAdShowSucceeded>(placement, Level());
    // Without a name there is no placement to flag; all unnamed ads would otherwise share one key.
    if (!placement.empty()) {
        const std::string key = PlacementKey(InterstitialADFirstTimeKey, placement);
        if (eng::Prefs::GetInt(key, 0) == 0) {
            Track<InterstitialAdFirstWatchedEver>(placement, Level(),
                                                  GameplayClock::Current().GetTotalGameplaySeconds());
            eng::Prefs::SetInt(key, 1);
            eng::Prefs::Save();
        }
    }
    Attribution(kCountRvIsWatched);
    Analytics::DesignEvent(kCountRvIsWatched, nullptr);
    CountLifetime(LifetimeInterstitialAdsWatchedKey, "count_2is_watched");
}

// A rewarded video counts when its reward is earned, not when it opens, so one closed without a
// reward changes no count.
void AdsAnalytics::OnRewardEarned(const AdInfoPtr& info) {
    const std::string& placement = PlacementOf(info);
    AnalyticsRecord& record = AnalyticsRecord::Current();
    record.Ads().RewardedAdsWatched += 1;
    record.Save();
    AttributionEventCounter::Current().IncrementValue(AttributionEventCounter::Type::RvWatched);
    Attribution("rv_watched");
    if (!placement.empty()) {
        // insert reports true only the first time this tracker sees the placement. The set lives
        // in memory while the flag below lives in Prefs, so the very first reward of a placement
        // sends both events and the first one of a later run sends only the session event.
        if (rewardedAdsTakenThisSession_.insert(placement).second)
            Track<RewardedAdFirstTakenSession>(placement, Level(), GameplayClock::Current().GetTotalGameplaySeconds());
        const std::string key = PlacementKey(RewardedADFirstTimeTakenEverKey, placement);
        if (eng::Prefs::GetInt(key, 0) == 0) {
            Track<RewardedAdFirstTakenEver>(placement, Level(), GameplayClock::Current().GetTotalGameplaySeconds());
            eng::Prefs::SetInt(key, 1);
            eng::Prefs::Save();
        }
    }
    Track<RewardedAdTaken>(placement, Level());
    Attribution(kCountRvIsWatched);
    Analytics::DesignEvent(kCountRvIsWatched, nullptr);
    CountLifetime(LifetimeRewardedVideoAdsWatchedKey, "count_2rv_watched");
}

void AdsAnalytics::OnAdRevenuePaid(const AdRevenueData& revenue, const std::string& adTypeName) {
    // The ad type is overwritten with the tracker's own name for the format, on a copy because the
    // argument is const.
    AdRevenueData record = revenue;
    record.AdType = adTypeName;
    HandleRevenue(this, std::move(record));
}

// The revenue is taken by value so that the coroutine frame owns it across the await; a reference
// could dangle once the provider's callback returns. The caller drops the returned task, so
// failures have to be caught and logged in here.
eng::Task<void> AdsAnalytics::HandleRevenue(AdsAnalytics* self, AdRevenueData revenue) {
    // A failing step ends this revenue's handling only.
    std::exception_ptr failure;
    try {
        // The profile comes first and is awaited: if it throws, neither the analytics back ends
        // nor the ad-view event see this revenue.
        co_await PlayerMonetizationProfile::Current().TrackAdRevenue(revenue);
        AnalyticsEventTracker::TrackAdRevenue(revenue);
        // The code after the await may be on another thread, and the ad-view manager is to be used
        // on the main one. The lambda copies the revenue because it may run after this coroutine
        // has ended.
        ThreadUtils::RunOnMainThread([self, revenue] {
            if (!self->attributionAdViewEventManager_) return;
            // Posted work runs outside the outer try, so it needs a handler of its own.
            try {
                self->attributionAdViewEventManager_->OnAdRevenue(revenue);
            } catch (...) {
                Logger()->LogError("Failed to handle the ad revenue.", std::current_exception());
            }
        });
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Logger()->LogError("Failed to handle the ad revenue.", failure);
}

// A pattern ending in "first_time_{0}" with placement "shop" gives a key ending in
// "first_time_shop". The pattern must contain "{0}": otherwise find returns npos and replace
// throws std::out_of_range.
std::string AdsAnalytics::PlacementKey(const char* pattern, const std::string& placement) {
    std::string key(pattern);
    key.replace(key.find("{0}"), 3, placement);
    return key;
}

}  // namespace sdk::analytics
