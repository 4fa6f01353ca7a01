#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ads/mediation/AppHarbrSdkConfig.h"
#include "ads/monitors/AdMonitors.h"
#include "ads/vendors/AppHarbrSdk.h"
#include "eng/task/Task.h"
#include "sdk/config/ConfigHandle.h"
#include "sdk/core/ILogger.h"

// The ad-quality monitors: each asks the service to watch its units before a load, holds the load's validation
// until the service judged the ad (a verdict that does not come in time counts as analyzed), and refuses a
// full-screen ad the service reports blocked. Every block they see is reported as "appharbr_ad_blocked".
namespace ads::max {

/// What the three monitors share; each has its own.
class AppHarbrMonitorCore {
public:
    enum class Format { Interstitial, Rewarded, Banner };
    explicit AppHarbrMonitorCore(Format format);
    ~AppHarbrMonitorCore();

    eng::Task<void> Initialize();
    /// The service started and the record lets this format be watched (read from the live record).
    bool CanMonitor() const;
    /// Watches the unit unless it has an entry already (or always, for a banner) and gives it a fresh verdict.
    void BeforeLoad(const std::string& adUnitId, std::string_view bannerPosition);
    eng::Task<bool> ValidateLoad(const std::string& adUnitId);
    bool ValidateCanShow(const std::string& adUnitId);
    void Consumed(const std::string& adUnitId);

private:
    void OnAdAnalyzed(const vendors::AppHarbrIncident& incident);
    void OnAdBlocked(const vendors::AppHarbrIncident& incident);
    void ReportBlocked(const std::string& adUnitId) const;

    Format format_;
    std::shared_ptr<sdk::configuration::IConfigHandle<AppHarbrSdkConfig>> configHandle_;
    std::shared_ptr<sdk::ILogger> logger_;
    std::map<std::string, eng::TaskCompletionSource<bool>> analyzedAds_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class AppHarbrInterstitialAdMonitor final : public IInterstitialAdMonitor {
public:
    AppHarbrInterstitialAdMonitor() : core_(AppHarbrMonitorCore::Format::Interstitial) {}
    eng::Task<void> Initialize() override { return core_.Initialize(); }
    eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId) override;
    eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId) override { return core_.ValidateLoad(adUnitId); }
    bool ValidateAdCanShow(const std::string& adUnitId) override { return core_.ValidateCanShow(adUnitId); }
    bool CanMonitor() const { return core_.CanMonitor(); }

private:
    AppHarbrMonitorCore core_;
};

class AppHarbrRewardedAdMonitor final : public IRewardedAdMonitor {
public:
    AppHarbrRewardedAdMonitor() : core_(AppHarbrMonitorCore::Format::Rewarded) {}
    eng::Task<void> Initialize() override { return core_.Initialize(); }
    eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId) override;
    eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId) override { return core_.ValidateLoad(adUnitId); }
    bool ValidateAdCanShow(const std::string& adUnitId) override { return core_.ValidateCanShow(adUnitId); }
    bool CanMonitor() const { return core_.CanMonitor(); }

private:
    AppHarbrMonitorCore core_;
};

class AppHarbrBannerAdMonitor final : public IBannerAdMonitor {
public:
    AppHarbrBannerAdMonitor() : core_(AppHarbrMonitorCore::Format::Banner) {}
    eng::Task<void> Initialize() override { return core_.Initialize(); }
    eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId, const sdk::IReadOnlyBannerStyle& style) override;
    eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId) override { return core_.ValidateLoad(adUnitId); }
    /// Unwatches the banner, so its unit's next load is watched again.
    void AdLoadConsumed(const std::string& adUnitId) override { core_.Consumed(adUnitId); }
    bool CanMonitor() const { return core_.CanMonitor(); }

private:
    AppHarbrMonitorCore core_;
};

/// The three monitors the mediation providers' bundles take.
struct AppHarbrMonitors {
    std::shared_ptr<AppHarbrInterstitialAdMonitor> Interstitial;
    std::shared_ptr<AppHarbrRewardedAdMonitor> Rewarded;
    std::shared_ptr<AppHarbrBannerAdMonitor> Banner;
};
AppHarbrMonitors CreateAppHarbrMonitors();

}  // namespace ads::max
