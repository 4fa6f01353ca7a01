#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "eng/json/Json.h"
#include "sdk/ads/AdFrontEnds.h"
#include "sdk/core/DesignDimensions.h"
#include "sdk/core/analytics/AdsAnalytics.h"
#include "sdk/core/analytics/AnalyticsEvent.h"

namespace sdk {

/// The SDK's analytics API as the game calls it. Events reach the analytics back ends (the trace records each
/// one as kind "analytics"). Each operation has a form with extra parameters (a JSON object).
class Analytics {
public:
    /// Tracks a design event; returns its id.
    static analytics::EventId DesignEvent(const std::string& eventName, const DesignDimensions& designDimensions = {},
                                          std::optional<eng::Json> extraParameters = std::nullopt);
    /// As above without dimensions (an empty dimensions dictionary).
    static analytics::EventId DesignEvent(const std::string& eventName, std::nullptr_t,
                                          std::optional<eng::Json> extraParameters = std::nullopt);
    /// A level (1-based) was started: it becomes the current level and counts an attempt.
    static void LevelStarted(int32_t levelId, std::optional<eng::Json> extraParameters = std::nullopt);
    /// The current level was lost; a percentage outside 0..1 is warned about and sent unchanged.
    static void LevelFailed(const std::string& reason, std::optional<float> percentCompleted = std::nullopt,
                            std::optional<eng::Json> extraParameters = std::nullopt);
    /// The current level was won.
    static void LevelCompleted(std::optional<eng::Json> extraParameters = std::nullopt);
    static void RewardedAdSuggested(const std::string& placementName,
                                    std::optional<eng::Json> extraParameters = std::nullopt);
    /// The current level id (set by `LevelStarted`, kept with the analytics record).
    static std::optional<int32_t> CurrentLevelId();
    /// A copy of the user properties set on analytics.
    static std::map<std::string, std::string> GetUserProperties();
    static void SetUserProperty(const std::string& key, const std::string& value);
    /// Always none.
    static std::optional<std::string> GetCurrentImpressionIdFor(const std::string& adPlacementId);
    /// The ad tracker.
    static analytics::AdsAnalytics& Ads();
    /// Full-screen ads watched over every run (the ad tracker's counts).
    static int32_t RewardedAdsWatched();
    static int32_t InterstitialAdsWatched();
    /// Starts the ad tracker on the ads layer once the SDK reports itself initialised (at once when it has). The
    /// layer must outlive the world's analytics (the bridge holds it).
    static void InitializeAdsTracking(IAdverts& adverts);
};

}  // namespace sdk
