#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ads/mediation/AnalyticsDataStore.h"
#include "ads/mediation/AnalyticsTimer.h"
#include "ads/vendors/MaxSdk.h"
#include "eng/core/Event.h"
#include "eng/task/Task.h"
#include "sdk/core/AdRevenueData.h"
#include "sdk/core/AdType.h"
#include "sdk/core/analytics/AnalyticsEvent.h"

// The mediation providers' ad analytics: load, show and duration facts per format, and the impression custom data.
namespace ads::max {

/// The analytics the providers report to (the SDK's analytics in the game).
class IExternalAnalytics {
public:
    virtual ~IExternalAnalytics() = default;
    virtual eng::EventToken AddCustomBannerDataInvalidated(std::function<void()> handler) = 0;
    virtual void RemoveCustomBannerDataInvalidated(eng::EventToken token) = 0;
    virtual std::string UserId() const = 0;
    virtual eng::Task<void> Initialize() = 0;
    virtual void TrackEvent(const sdk::analytics::AnalyticsEvent& analyticsEvent) = 0;
    virtual std::string GetCustomFullScreenAdDataFor(const std::string& adUnitId, const std::string& placementName) = 0;
    virtual std::string GetCustomBannerDataFor(const std::string& adUnitId, const std::string& placementName) = 0;
};

/// Per-format timers, clicked flags and the saved record of an ad under way when the app was killed.
class AnalyticsHelper {
public:
    /// The one saved record of a full-screen ad on screen, for every format.
    static constexpr const char* AppKilledKey = "com.quorlgames.analytics.app_killed_key";

    AnalyticsHelper();
    ~AnalyticsHelper();

    void StartAdLoadTimer(const std::string& adUnitId);
    /// Zero without a start.
    std::chrono::milliseconds GetAdLoadDuration(const std::string& adUnitId) const;
    void ClearAdLoadDuration(const std::string& adUnitId);
    void StartAdDurationTimer(const std::string& adUnitId);
    /// Seconds; 0 without a start.
    float GetAdDuration(const std::string& adUnitId) const;
    void ClearAdDuration(const std::string& adUnitId);
    void MarkAdAsClicked(const std::string& adUnitId);
    /// False without a flag.
    bool GetWasAdClicked(const std::string& adUnitId) const;
    void ClearAdClickedData(const std::string& adUnitId);
    /// Saves {format, unit, not clicked, now} and flushes the store, replacing any older record.
    void StoreAppKilledDuringAdData(sdk::AdType adType, const std::string& adUnitId);
    /// Deletes the saved record when it is this unit's.
    void ClearAppKilledDuringAdData(const std::string& adUnitId);
    std::optional<AnalyticsData> GetAndClearAppKilledDuringAdData();

private:
    AnalyticsDataStore dataStore_;
    AnalyticsTimer timer_;
};

class AdAnalytics {
public:
    AdAnalytics(std::shared_ptr<IExternalAnalytics> externalAnalytics, sdk::AdType adType);
    ~AdAnalytics();

    eng::Task<void> Initialize();
    void RegisterAdLoadStarted(const std::string& adUnitId);
    void RegisterAdLoaded(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo);
    void RegisterAdLoadFailed(const std::string& adUnitId, const vendors::MaxErrorInfo& errorInfo);
    void RegisterAdShowStarted(const std::string& adUnitId);
    void StartTrackingAppKilledDuringAd(const std::string& adUnitId);
    void RegisterAdDisplayed(const std::string& adUnitId);
    void RegisterAdDisplayFailed(const std::string& adUnitId);
    void StopTrackingAppKilledDuringAd(const std::string& adUnitId);
    void RegisterAdClicked(const std::string& adUnitId);
    void RegisterAdHidden(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo);
    void RegisterAdDuration(const std::string& adUnitId, const std::string& networkName);
    std::string MakeFullScreenAdCustomData(const std::string& adUnitId, const std::string& placementName);
    std::string MakeBannerAdCustomData(const std::string& adUnitId, const std::string& placementName);
    eng::EventToken AddCustomBannerDataInvalidated(std::function<void()> handler);
    void RemoveCustomBannerDataInvalidated(eng::EventToken token);

    AnalyticsHelper& Helper() { return *helper_; }

private:
    void ReportAppKilledDuringAd();

    std::shared_ptr<IExternalAnalytics> externalAnalytics_;
    std::unique_ptr<AnalyticsHelper> helper_;
    sdk::AdType adType_;
};

/// The mediation service's revenue as the SDK's revenue record.
struct ApplovinMaxAdRevenue {
    static sdk::AdRevenueData CreateAdRevenueData(const vendors::MaxAdInfo& adInfo);
};

}  // namespace ads::max
