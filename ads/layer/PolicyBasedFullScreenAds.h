#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/layer/AdWaterfall.h"
#include "ads/layer/AdWaterfallConfig.h"
#include "ads/layer/FullScreenAdEvents.h"
#include "ads/layer/FullScreenAdProvider.h"
#include "ads/layer/GameClock.h"
#include "ads/policies/AdBlocker.h"
#include "sdk/ads/AdFrontEnds.h"
#include "sdk/config/ConfigService.h"
#include "sdk/core/AdUnavailableReason.h"
#include "sdk/core/ILogger.h"

namespace ads {

/// The front end's own ad record: the unit and the placement, compared by value.
class AdInfo final : public sdk::IAdInfo {
public:
    AdInfo(std::string adUnitId, std::string placementName)
        : adUnitId_(std::move(adUnitId)), placementName_(std::move(placementName)) {}
    const std::string& AdUnitId() const override { return adUnitId_; }
    const std::string& PlacementName() const override { return placementName_; }
    bool operator==(const AdInfo&) const = default;

private:
    std::string adUnitId_;
    std::string placementName_;
};

/// What a front end tells of its waterfall's result.
class IWaterfallAdManager {
public:
    virtual ~IWaterfallAdManager() = default;
    /// The unit loaded and not yet shown, or none.
    virtual const std::optional<AdPlacementConfig>& LoadedAdConfig() const = 0;
    /// Whether an ad can be shown now; when not, why.
    virtual bool IsAdAvailable(sdk::AdUnavailableReason& reason) = 0;
};

/// How a format's front end names itself (trace) and which ad type its policies are.
template <class TConfig>
struct FullScreenFormat;
template <>
struct FullScreenFormat<InterstitialWaterfallConfig> {
    static constexpr const char* TraceName = "interstitial";
};
template <>
struct FullScreenFormat<RewardedWaterfallConfig> {
    static constexpr const char* TraceName = "rewarded";
};

/// A full-screen format's front end: preloads through its waterfall while the policies and the internet allow,
/// answers availability with a reason, and shows the loaded unit under a placement.
template <class TConfig>
class PolicyBasedFullScreenAds final : public sdk::IRewardedAds,
                                       public sdk::IInterstitialAds,
                                       public IWaterfallAdManager {
public:
    /// A spent waterfall (every attempt of a run failed) is re-armed by a show request at most this often.
    static constexpr double kSpentRetrySeconds = 30.0;

    PolicyBasedFullScreenAds(std::shared_ptr<IFullScreenAdProvider> provider,
                             sdk::configuration::IConfigService& configService,
                             std::shared_ptr<ITypedAdBlocker> adBlocker, std::shared_ptr<IGameClock> clock,
                             std::shared_ptr<IConnectivity> connectivity, std::shared_ptr<sdk::ILogger> logger);
    /// Over a configuration handle of the caller's (tests).
    PolicyBasedFullScreenAds(std::shared_ptr<IFullScreenAdProvider> provider,
                             std::shared_ptr<sdk::configuration::IConfigHandle<TConfig>> configHandle,
                             std::shared_ptr<ITypedAdBlocker> adBlocker, std::shared_ptr<IGameClock> clock,
                             std::shared_ptr<IConnectivity> connectivity, std::shared_ptr<sdk::ILogger> logger);
    ~PolicyBasedFullScreenAds() override;

    /// Initialises the provider, then the relay, then starts preloading.
    eng::Task<void> InitializeAsync();

    sdk::IRewardedAdEvents& Events() override { return events_; }
    bool IsAdAvailable() override;
    bool IsHighValueAdAvailable() override;
    void ShowAd(const std::string& placementName) override;

    const std::optional<AdPlacementConfig>& LoadedAdConfig() const override { return loadedAdConfig_; }
    bool IsAdAvailable(sdk::AdUnavailableReason& reason) override;

    bool IsInitialized() const { return initialized_; }
    const AdWaterfall<TConfig>& Waterfall() const { return waterfall_; }
    FullScreenAdEvents& Relay() { return events_; }

private:
    static eng::Task<void> Initialize(PolicyBasedFullScreenAds* self);
    static eng::Task<void> Preload(PolicyBasedFullScreenAds* self, std::weak_ptr<char> alive,
                                   std::shared_ptr<IGameClock> clock, eng::CancellationToken cancel);
    static eng::Task<void> RunWaterfall(PolicyBasedFullScreenAds* self, std::weak_ptr<char> alive,
                                        std::shared_ptr<IGameClock> clock, eng::CancellationToken cancel);
    static eng::Task<bool> LoadAndTrace(std::shared_ptr<IFullScreenAdProvider> provider, std::string adUnitId);
    void StartWaterfallRun();
    /// After the provider's hide or show failure: a new run, on the main thread.
    void RestartOnMainThread();
    void ReviveSpentWaterfall();

    FullScreenAdEvents events_;
    std::shared_ptr<ITypedAdBlocker> adBlocker_;
    std::shared_ptr<IFullScreenAdProvider> provider_;
    std::shared_ptr<IGameClock> clock_;
    std::shared_ptr<IConnectivity> connectivity_;
    std::shared_ptr<sdk::ILogger> logger_;
    AdWaterfall<TConfig> waterfall_;
    std::optional<AdPlacementConfig> loadedAdConfig_;
    bool initialized_ = false;
    bool preloading_ = false;
    std::optional<double> lastRevivalAt_;
    eng::CancellationTokenSource lifetime_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    eng::EventToken showFailedToken_, hiddenToken_;
};

extern template class PolicyBasedFullScreenAds<InterstitialWaterfallConfig>;
extern template class PolicyBasedFullScreenAds<RewardedWaterfallConfig>;

using PolicyBasedInterstitialAds = PolicyBasedFullScreenAds<InterstitialWaterfallConfig>;
using PolicyBasedRewardedAds = PolicyBasedFullScreenAds<RewardedWaterfallConfig>;

}  // namespace ads
