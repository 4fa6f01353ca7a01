#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/AdAnalytics.h"
#include "ads/mediation/IMaxInitializer.h"
#include "ads/monitors/AdMonitorBundles.h"
#include "ads/vendors/MaxSdk.h"
#include "eng/core/Event.h"
#include "sdk/ads/AdProviders.h"
#include "sdk/ads/BannerStyle.h"
#include "sdk/core/ILogger.h"

namespace ads::max {

/// One mediation banner the provider created: its style, whether it is shown, and the placement it loaded under.
struct BannerInfo {
    std::shared_ptr<const sdk::BannerStyle> BannerStyle;
    bool IsShown = false;
    std::string PlacementName;
};

/// The banner ad source over the mediation service: one mediation banner per ad unit, the banner monitors around
/// every load, the banner analytics and the banner's impression custom data.
class ApplovinMaxBannerAdProvider final : public sdk::IBannerAdProvider {
public:
    ApplovinMaxBannerAdProvider(std::shared_ptr<sdk::ILogger> logger, std::shared_ptr<IMaxInitializer> maxInitializer,
                                std::shared_ptr<AdAnalytics> analyticsController,
                                std::vector<BannerAdMonitorPtr> adMonitors);
    ~ApplovinMaxBannerAdProvider() override;
    ApplovinMaxBannerAdProvider(const ApplovinMaxBannerAdProvider&) = delete;
    ApplovinMaxBannerAdProvider& operator=(const ApplovinMaxBannerAdProvider&) = delete;

    eng::EventToken AddAdLoaded(sdk::AdInfoHandler handler) override;
    void RemoveAdLoaded(eng::EventToken token) override;
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler handler) override;
    void RemoveAdLoadFailed(eng::EventToken token) override;
    eng::EventToken AddAdClicked(sdk::AdInfoHandler handler) override;
    void RemoveAdClicked(eng::EventToken token) override;
    /// The banner path reports no revenue event: the subscription is ignored.
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler handler) override;
    void RemoveAdRevenuePaid(eng::EventToken token) override;

    /// Subscribes to the mediation banner callbacks, then starts the monitors, the analytics and the mediation
    /// service, in that order.
    eng::Task<void> InitializeAsync() override;
    bool CanShowAd(const std::string& adUnitId) override;
    void ShowAd(const std::string& adUnitId) override;
    void HideAd(const std::string& adUnitId) override;
    void DestroyAd(const std::string& adUnitId) override;
    std::shared_ptr<const sdk::IReadOnlyBannerStyle> GetAdStyle(const std::string& adUnitId) override;
    void SetAdStyle(const std::string& adUnitId, const sdk::IReadOnlyBannerStyle& style) override;
    /// Creates the unit's banner and waits for its own loaded or load-failed callback (bounded), then for the
    /// monitors' validation. A failed load leaves no record behind, so the unit's next load is a real one.
    eng::Task<bool> LoadAdAsync(const std::string& adUnitId, const std::string& placementName,
                                const sdk::IReadOnlyBannerStyle& style) override;
    eng::RectInt GetAdRect(const std::string& adUnitId) override;

    /// Sets the unit's impression custom data anew.
    void UpdateCustomBannerData(const std::string& adUnitId, const std::string& placementName);
    /// The same for every created banner, each with its own placement.
    void UpdateAllCustomBannerData();

    /// The created banners by ad unit.
    const std::map<std::string, BannerInfo>& CreatedBanners() const { return createdBanners_; }

private:
    eng::Task<bool> TryLoadAd(std::string adUnitId, std::string placementName,
                              std::shared_ptr<const sdk::BannerStyle> style);
    void OnAdLoadedEvent(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo);
    void OnAdLoadFailedEvent(const std::string& adUnitId, const vendors::MaxErrorInfo& errorInfo);
    void OnAdClickedEvent(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo);

    eng::Event<ApplovinMaxBannerAdProvider, const sdk::AdInfoPtr&> adLoaded_;
    eng::Event<ApplovinMaxBannerAdProvider, const sdk::AdInfoPtr&> adLoadFailed_;
    eng::Event<ApplovinMaxBannerAdProvider, const sdk::AdInfoPtr&> adClicked_;
    // The waiting loads' handlers; each handler answers only to its own unit.
    eng::Event<ApplovinMaxBannerAdProvider, const std::string&, const vendors::MaxAdInfo&> internalAdLoaded_;
    eng::Event<ApplovinMaxBannerAdProvider, const std::string&, const vendors::MaxErrorInfo&> internalAdLoadFailed_;
    std::shared_ptr<AdAnalytics> analyticsController_;
    std::shared_ptr<sdk::ILogger> logger_;
    std::shared_ptr<IMaxInitializer> maxInitializer_;
    BannerAdMonitorBundle bannerAdMonitor_;
    std::map<std::string, BannerInfo> createdBanners_;
    // Vendor callbacks hold this weakly, so a provider gone before its vendor is never called.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ads::max
