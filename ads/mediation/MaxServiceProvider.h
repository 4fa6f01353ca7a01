#pragma once

#include <memory>

#include "ads/layer/CrossModuleServiceProvider.h"
#include "ads/mediation/AdAnalytics.h"
#include "ads/mediation/AdMonitorRegistry.h"
#include "ads/mediation/MaxInitializer.h"
#include "sdk/ads/AdProviders.h"
#include "sdk/core/ILogger.h"

namespace ads::max {

class ApplovinMaxInterstitialAdProvider;
class ApplovinMaxRewardedAdProvider;

/// The mediation service's providers of the three formats, created together (once, when the service locator
/// creates this class) with what they share: one logger, the external analytics, one initializer and the
/// monitors. They exist even while the dummy providers serve.
class MaxServiceProvider final : public IServiceProvider<sdk::IInterstitialAdProvider>,
                                 public IServiceProvider<sdk::IRewardedAdProvider>,
                                 public IServiceProvider<sdk::IBannerAdProvider> {
public:
    static constexpr const char* TypeFullName = "Quorl.Sdk.Ads.MediationMax.MaxServiceProvider";

    /// What the providers are built over.
    struct Parts {
        std::shared_ptr<sdk::ILogger> logger;
        std::shared_ptr<IExternalAnalytics> externalAnalytics;
        std::shared_ptr<MaxInitializer> initializer;
        AdMonitorSet monitors;
    };
    /// The program's parts: the "Quorl.Sdk.MediationMax" logger, the SDK's analytics, an initializer over the
    /// world's configuration and privacy services, the registry's monitors.
    static Parts DefaultParts();

    MaxServiceProvider();
    explicit MaxServiceProvider(Parts parts);
    ~MaxServiceProvider() override;

    std::shared_ptr<sdk::IInterstitialAdProvider> GetService(ServiceTag<sdk::IInterstitialAdProvider>) override;
    std::shared_ptr<sdk::IRewardedAdProvider> GetService(ServiceTag<sdk::IRewardedAdProvider>) override;
    std::shared_ptr<sdk::IBannerAdProvider> GetService(ServiceTag<sdk::IBannerAdProvider>) override;

    const Parts& SharedParts() const { return parts_; }

private:
    Parts parts_;
    std::shared_ptr<ApplovinMaxInterstitialAdProvider> interstitial_;
    std::shared_ptr<ApplovinMaxRewardedAdProvider> rewarded_;
    std::shared_ptr<sdk::IBannerAdProvider> banner_;
};

}  // namespace ads::max
