#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/mediation/AdAnalytics.h"
#include "ads/mediation/IMaxInitializer.h"
#include "ads/mediation/VendorDeadline.h"
#include "ads/monitors/AdMonitorBundles.h"
#include "ads/vendors/MaxSdk.h"
#include "eng/core/Event.h"
#include "eng/task/Task.h"
#include "sdk/ads/AdProviders.h"
#include "sdk/core/ILogger.h"

// What the interstitial and rewarded mediation providers share: one adapter between the ads layer and the
// mediation service per full-screen format, with the format's calls and texts in its traits.
namespace ads::max {

struct InterstitialProviderTraits {
    using Interface = sdk::IInterstitialAdProvider;
    using Bundle = InterstitialAdMonitorBundle;
    using MonitorPtr = InterstitialAdMonitorPtr;
    static constexpr bool kRewarded = false;
    static constexpr const char* kFormat = "interstitial";
    static constexpr const char* kLoadStartFailed = "Exception while loading an interstitial ad.";
    static vendors::MaxFullScreenCallbacks& Callbacks(vendors::IMaxSdk& max) { return max.Interstitial; }
    static void SetExtraParameter(vendors::IMaxSdk& max, const std::string& adUnitId, const std::string& key,
                                  const std::string& value) {
        max.SetInterstitialExtraParameter(adUnitId, key, value);
    }
    static void Load(vendors::IMaxSdk& max, const std::string& adUnitId) { max.LoadInterstitial(adUnitId); }
    static bool IsReady(vendors::IMaxSdk& max, const std::string& adUnitId) {
        return max.IsInterstitialReady(adUnitId);
    }
    static void Show(vendors::IMaxSdk& max, const std::string& adUnitId, const std::string& placement,
                     const std::string& customData) {
        max.ShowInterstitial(adUnitId, placement, customData);
    }
};

struct RewardedProviderTraits {
    using Interface = sdk::IRewardedAdProvider;
    using Bundle = RewardedAdMonitorBundle;
    using MonitorPtr = RewardedAdMonitorPtr;
    static constexpr bool kRewarded = true;
    static constexpr const char* kFormat = "rewarded";
    static constexpr const char* kLoadStartFailed = "Exception while loading a rewarded ad.";
    static vendors::MaxFullScreenCallbacks& Callbacks(vendors::IMaxSdk& max) { return max.Rewarded; }
    static void SetExtraParameter(vendors::IMaxSdk& max, const std::string& adUnitId, const std::string& key,
                                  const std::string& value) {
        max.SetRewardedAdExtraParameter(adUnitId, key, value);
    }
    static void Load(vendors::IMaxSdk& max, const std::string& adUnitId) { max.LoadRewardedAd(adUnitId); }
    static bool IsReady(vendors::IMaxSdk& max, const std::string& adUnitId) { return max.IsRewardedAdReady(adUnitId); }
    static void Show(vendors::IMaxSdk& max, const std::string& adUnitId, const std::string& placement,
                     const std::string& customData) {
        max.ShowRewardedAd(adUnitId, placement, customData);
    }
};

/// Loads one unit at a time as the ads layer asks, with the format's monitors around every load and show, and
/// turns the service's callbacks into the provider's events. Every wait on the service is bounded
/// (`VendorTimeouts`): a load that gets no answer fails, and a shown ad that never closes ends as hidden,
/// without a reward.
template <class Traits>
class MaxFullScreenAdProvider : public Traits::Interface {
public:
    MaxFullScreenAdProvider(std::shared_ptr<sdk::ILogger> logger, std::shared_ptr<IMaxInitializer> maxInitializer,
                            std::shared_ptr<AdAnalytics> analyticsController,
                            std::vector<typename Traits::MonitorPtr> adMonitors);
    ~MaxFullScreenAdProvider() override;

    eng::Task<void> InitializeAsync() override;
    bool CanShowAd(const std::string& adId) override;
    void ShowAd(const std::string& adId, const std::string& placementName) override;
    eng::Task<bool> LoadAdAsync(const std::string& adUnitId) override;

    eng::EventToken AddAdLoaded(sdk::AdInfoHandler handler) override { return adLoaded_.Add(std::move(handler)); }
    void RemoveAdLoaded(eng::EventToken token) override { adLoaded_.Remove(token); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler handler) override {
        return adLoadFailed_.Add(std::move(handler));
    }
    void RemoveAdLoadFailed(eng::EventToken token) override { adLoadFailed_.Remove(token); }
    eng::EventToken AddAdShown(sdk::AdInfoHandler handler) override { return adShown_.Add(std::move(handler)); }
    void RemoveAdShown(eng::EventToken token) override { adShown_.Remove(token); }
    eng::EventToken AddAdShowFailed(sdk::AdInfoHandler handler) override {
        return adShowFailed_.Add(std::move(handler));
    }
    void RemoveAdShowFailed(eng::EventToken token) override { adShowFailed_.Remove(token); }
    eng::EventToken AddAdHidden(sdk::AdInfoHandler handler) override { return adHidden_.Add(std::move(handler)); }
    void RemoveAdHidden(eng::EventToken token) override { adHidden_.Remove(token); }
    eng::EventToken AddAdClicked(sdk::AdInfoHandler handler) override { return adClicked_.Add(std::move(handler)); }
    void RemoveAdClicked(eng::EventToken token) override { adClicked_.Remove(token); }
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler handler) override {
        return adRevenuePaid_.Add(std::move(handler));
    }
    void RemoveAdRevenuePaid(eng::EventToken token) override { adRevenuePaid_.Remove(token); }

    /// Loads waiting for the service's answer.
    size_t WaitingLoads() const { return waiters_.size(); }

protected:
    eng::Event<MaxFullScreenAdProvider, const sdk::AdInfoPtr&, const sdk::AdRewardPtr&> adRewardEarned_;

private:
    struct LoadWaiter {
        explicit LoadWaiter(std::string unit) : adUnitId(std::move(unit)) {}
        std::string adUnitId;
        eng::TaskCompletionSource<bool> result;
        VendorDeadline deadline;
    };
    struct OpenShow {
        std::string placementName;
        VendorDeadline deadline;
    };

    eng::Task<bool> Load(std::string adUnitId);
    eng::Task<bool> TryLoadAd(std::string adUnitId);
    void CompleteWaiters(const std::string& adUnitId, bool loaded);
    void RemoveWaiter(const std::shared_ptr<LoadWaiter>& waiter);
    /// Ends the unit's open show; false when its close had timed out (the show already ended as hidden).
    bool EndShow(const std::string& adUnitId);
    void OnCloseTimeout(const std::string& adUnitId);

    void OnAdClickedEvent(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo);
    void OnAdDisplayedEvent(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo);
    void OnAdLoadedEvent(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo);
    void OnAdLoadFailedEvent(const std::string& adUnitId, const vendors::MaxErrorInfo& errorInfo);
    void OnAdDisplayFailed(const std::string& adUnitId, const vendors::MaxErrorInfo& errorInfo,
                           const vendors::MaxAdInfo& adInfo);
    void OnAdHiddenEvent(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo);
    void OnAdRevenuePaid(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo);
    void OnAdRewardReceivedEvent(const std::string& adUnitId, const vendors::MaxReward& reward,
                                 const vendors::MaxAdInfo& adInfo);

    eng::Event<MaxFullScreenAdProvider, const sdk::AdInfoPtr&> adLoaded_;
    eng::Event<MaxFullScreenAdProvider, const sdk::AdInfoPtr&> adLoadFailed_;
    eng::Event<MaxFullScreenAdProvider, const sdk::AdInfoPtr&> adShown_;
    eng::Event<MaxFullScreenAdProvider, const sdk::AdInfoPtr&> adShowFailed_;
    eng::Event<MaxFullScreenAdProvider, const sdk::AdInfoPtr&> adHidden_;
    eng::Event<MaxFullScreenAdProvider, const sdk::AdInfoPtr&> adClicked_;
    eng::Event<MaxFullScreenAdProvider, const sdk::AdRevenueData&> adRevenuePaid_;
    // The loads waiting for the service, in the order they started.
    std::vector<std::shared_ptr<LoadWaiter>> waiters_;
    // Shows asked of the service and not closed yet, by unit.
    std::map<std::string, std::unique_ptr<OpenShow>> openShows_;
    // Units whose show was ended by its close timing out: their late close (and reward) is not passed on.
    std::set<std::string> timedOutShows_;
    std::shared_ptr<AdAnalytics> analyticsController_;
    std::shared_ptr<sdk::ILogger> logger_;
    std::shared_ptr<IMaxInitializer> maxInitializer_;
    typename Traits::Bundle adMonitor_;
};

extern template class MaxFullScreenAdProvider<InterstitialProviderTraits>;
extern template class MaxFullScreenAdProvider<RewardedProviderTraits>;

}  // namespace ads::max
