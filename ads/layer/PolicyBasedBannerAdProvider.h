#pragma once

#include <memory>

#include "ads/layer/GameClock.h"
#include "ads/policies/AdBlocker.h"
#include "sdk/ads/AdFrontEnds.h"
#include "sdk/config/ConfigService.h"
#include "sdk/core/ILogger.h"

namespace ads {

/// The banner front end: loads the banner through its waterfall when the policies allow, shows, hides and
/// destroys it, and tells its rectangle.
class PolicyBasedBannerAdProvider final : public sdk::IBannerAds {
public:
    PolicyBasedBannerAdProvider(std::shared_ptr<sdk::IBannerAdProvider> adProvider,
                                sdk::configuration::IConfigService& configService,
                                std::shared_ptr<ITypedAdBlocker> adBlocker, std::shared_ptr<IGameClock> gameClock,
                                std::shared_ptr<IConnectivity> connectivity, std::shared_ptr<sdk::ILogger> logger);
    ~PolicyBasedBannerAdProvider() override;

    /// Called once by the ads layer.
    eng::Task<void> InitializeAsync();

    sdk::IBannerAdEvents& Events() override;
    sdk::IBannerStyle& AdStyle() override;
    void LoadAd(const std::string& placementName) override;
    void ShowAd() override;
    void HideAd() override;
    eng::RectInt GetAdRect() override;
    void DestroyAd() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ads
