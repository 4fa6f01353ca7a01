#pragma once

#include <memory>
#include <optional>

#include "ads/layer/AdWaterfall.h"
#include "ads/layer/BannerAdEvents.h"
#include "ads/layer/BannerWaterfallConfig.h"
#include "ads/layer/GameClock.h"
#include "ads/policies/AdBlocker.h"
#include "sdk/ads/AdFrontEnds.h"
#include "sdk/config/ConfigService.h"
#include "sdk/core/AdUnavailableReason.h"
#include "sdk/core/ILogger.h"

namespace ads {

/// The banner front end: loads the banner through its waterfall when the policies allow, shows, hides and
/// destroys it, and tells its rectangle. A show the policies or a missing banner hold back is remembered and
/// performed once the banner may be shown (a policy flip of the one-second tick, or a load that ends while the
/// policies allow), until `HideAd` or `DestroyAd` withdraws it.
class PolicyBasedBannerAdProvider final : public sdk::IBannerAds {
public:
    PolicyBasedBannerAdProvider(std::shared_ptr<sdk::IBannerAdProvider> adProvider,
                                sdk::configuration::IConfigService& configService,
                                std::shared_ptr<ITypedAdBlocker> adBlocker, std::shared_ptr<IGameClock> gameClock,
                                std::shared_ptr<IConnectivity> connectivity, std::shared_ptr<sdk::ILogger> logger);
    ~PolicyBasedBannerAdProvider() override;
    PolicyBasedBannerAdProvider(const PolicyBasedBannerAdProvider&) = delete;
    PolicyBasedBannerAdProvider& operator=(const PolicyBasedBannerAdProvider&) = delete;

    /// Called once by the ads layer: the provider first, then the availability tick; a load asked for before
    /// starts here.
    eng::Task<void> InitializeAsync();

    sdk::IBannerAdEvents& Events() override;
    sdk::IBannerStyle& AdStyle() override;
    /// Cancels a running load and starts over; before initialisation the latest request waits for it.
    void LoadAd(const std::string& placementName) override;
    void ShowAd() override;
    /// Withdraws a pending show and hides a banner this front end put on screen, whatever the policies say.
    void HideAd() override;
    eng::RectInt GetAdRect() override;
    void DestroyAd() override;
    sdk::AdInfoPtr LoadedAdInfo() override;

    /// The unit of the loaded banner, or none.
    const std::optional<AdPlacementConfig>& LoadedAdConfig() const;
    /// Why the banner cannot be shown now (`Unknown` when it can).
    bool IsAdAvailable(sdk::AdUnavailableReason& reason) const;
    AdWaterfall<BannerWaterfallConfig>& Waterfall();
    /// The front end's own view of its events (availability included).
    BannerAdEvents& BannerEvents();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace ads
