#pragma once

#include <memory>

#include "ads/layer/AdProviderSelectionConfig.h"
#include "ads/layer/CrossModuleServiceProvider.h"
#include "ads/layer/PolicyBasedBannerAdProvider.h"
#include "ads/layer/PolicyBasedFullScreenAds.h"
#include "ads/policies/AdPolicyConfig.h"
#include "ads/policies/AdsGameState.h"
#include "ads/policies/PolicyAdBlocker.h"
#include "sdk/ads/AdFrontEnds.h"
#include "sdk/config/ConfigService.h"

namespace ads {

/// The ads layer: the three format providers, their front ends, and the ad-policy blocker all three consult.
/// Built once and kept for the process.
class Adverts final : public sdk::IAdverts {
public:
    /// A missing provider is replaced by the format's stand-by provider.
    Adverts(sdk::configuration::IConfigService& configService, std::shared_ptr<sdk::IRewardedAdProvider> rewarded,
            std::shared_ptr<sdk::IInterstitialAdProvider> interstitial, std::shared_ptr<sdk::IBannerAdProvider> banner);
    ~Adverts() override;

    /// Builds the layer as the SDK does: the selection record decides the dummies' priority on a fresh service
    /// locator, which then provides the rewarded, interstitial and banner providers of the listed types
    /// (`RegisterServiceProviderTypes`).
    static std::shared_ptr<Adverts> Create(sdk::configuration::IConfigService& configService, bool isEditor);
    /// The dummy providers' priority: the largest value when forced where the game runs, else the smallest.
    static int DummyAdsPriority(const AdProviderSelectionConfig& selection, bool isEditor);
    /// Lists the mediation and the dummy service providers with the locator, in that order.
    static void RegisterServiceProviderTypes();

    sdk::IRewardedAds& Rewarded() override { return *rewardedAds_; }
    sdk::IInterstitialAds& Interstitial() override { return *interstitialAds_; }
    sdk::IBannerAds& Banner() override { return *bannerAds_; }
    sdk::IInterstitialAdProvider& InterstitialAdProvider() override { return *interstitialAdProvider_; }
    sdk::IRewardedAdProvider& RewardedAdProvider() override { return *rewardedAdProvider_; }
    sdk::IBannerAdProvider& BannerAdProvider() override { return *bannerAdProvider_; }
    /// Rewarded, then interstitial, then banner, each awaited; a failure stops at that format.
    eng::Task<void> InitializeAsync() override;

    PolicyBasedRewardedAds& RewardedFrontEnd() { return *rewardedAds_; }
    PolicyBasedInterstitialAds& InterstitialFrontEnd() { return *interstitialAds_; }
    PolicyAdBlocker& AdBlocker() { return *adBlocker_; }
    AdsGameStateController& GameStateController() { return *gameStateController_; }

private:
    static eng::Task<void> Initialize(Adverts* self);
    void OnPoliciesUpdate();

    sdk::configuration::IConfigService& configService_;
    std::shared_ptr<sdk::IInterstitialAdProvider> interstitialAdProvider_;
    std::shared_ptr<sdk::IRewardedAdProvider> rewardedAdProvider_;
    std::shared_ptr<sdk::IBannerAdProvider> bannerAdProvider_;
    std::unique_ptr<AdsGameStateController> gameStateController_;
    std::shared_ptr<sdk::configuration::IConfigHandle<AdPolicyConfig>> policyHandle_;
    std::shared_ptr<PolicyAdBlocker> adBlocker_;
    std::unique_ptr<PolicyBasedRewardedAds> rewardedAds_;
    std::unique_ptr<PolicyBasedInterstitialAds> interstitialAds_;
    std::unique_ptr<PolicyBasedBannerAdProvider> bannerAds_;
    eng::EventToken policyUpdateToken_;
};

}  // namespace ads
