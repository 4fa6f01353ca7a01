#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/monitors/AdMonitors.h"
#include "eng/task/Task.h"
#include "sdk/core/ILogger.h"

// The pre-initialization gate: services that must act before the mediation service starts or before an ad unit
// is requested. Nothing in this build registers one, so the gate is consulted and does no work.
namespace ads::max {

class AppLovinPreInitializationService {
public:
    virtual ~AppLovinPreInitializationService() = default;
    virtual std::string ServiceName() const = 0;
    virtual void BeforeInitialization() = 0;
    virtual eng::Task<void> BeforeBannerLoad(const std::string& adUnitId) = 0;
    virtual eng::Task<void> BeforeInterstitialLoad(const std::string& adUnitId) = 0;
    virtual eng::Task<void> BeforeRewardedVideoLoad(const std::string& adUnitId) = 0;

    /// The registered services of the current world (empty in this build); a controller copies it when it is created.
    static std::vector<std::shared_ptr<AppLovinPreInitializationService>>& Subscribers();
};

/// Runs the registered services in order; a service that fails is logged and the next one runs, so the gate
/// itself never fails.
class PreInitializationController {
public:
    explicit PreInitializationController(std::shared_ptr<sdk::ILogger> logger);
    void BeforeInitialization();
    eng::Task<void> BeforeInterstitialAdLoad(std::string adUnitId);
    eng::Task<void> BeforeRewardedVideoAdLoad(std::string adUnitId);
    eng::Task<void> BeforeBannerAdLoad(std::string adUnitId);

private:
    std::shared_ptr<sdk::ILogger> logger_;
    std::vector<std::shared_ptr<AppLovinPreInitializationService>> services_;
};

/// The gate as a monitor of the three formats (one object in every bundle). Its interstitial `Initialize` runs
/// the services' initialization step; the pre-load step of each format runs theirs; the rest is the defaults.
class PreInitializationAdMonitor {
public:
    PreInitializationAdMonitor();
    explicit PreInitializationAdMonitor(std::shared_ptr<sdk::ILogger> logger);

    /// The monitor of one format, sharing the ownership of `monitor`.
    static InterstitialAdMonitorPtr AsInterstitial(const std::shared_ptr<PreInitializationAdMonitor>& monitor);
    static RewardedAdMonitorPtr AsRewarded(const std::shared_ptr<PreInitializationAdMonitor>& monitor);
    static BannerAdMonitorPtr AsBanner(const std::shared_ptr<PreInitializationAdMonitor>& monitor);

    PreInitializationController& Controller() { return controller_; }

private:
    struct Interstitial final : IInterstitialAdMonitor {
        explicit Interstitial(PreInitializationController& c) : controller(c) {}
        eng::Task<void> Initialize() override;
        eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId) override;
        PreInitializationController& controller;
    };
    struct Rewarded final : IRewardedAdMonitor {
        explicit Rewarded(PreInitializationController& c) : controller(c) {}
        eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId) override;
        PreInitializationController& controller;
    };
    struct Banner final : IBannerAdMonitor {
        explicit Banner(PreInitializationController& c) : controller(c) {}
        eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId, const sdk::IReadOnlyBannerStyle&) override;
        PreInitializationController& controller;
    };

    PreInitializationController controller_;
    Interstitial interstitial_{controller_};
    Rewarded rewarded_{controller_};
    Banner banner_{controller_};
};

}  // namespace ads::max
