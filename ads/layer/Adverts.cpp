/*
 * Builds the ads layer from one provider per format and puts each behind a policy-based front end.
 * Create picks the providers through a service locator whose priorities depend on the selection
 * record, and the constructor wires them to a shared game state, clock and ad blocker. Policy
 * updates reach all formats through that one blocker. InitializeAsync then starts the formats one
 * after another.
 */
#include "ads/layer/Adverts.h"

#include <limits>

#include "ads/dummy/DummyAdsServiceProvider.h"
#include "ads/layer/NoOpAdProviders.h"
#include "ads/layer/RuntimeGameClock.h"
#include "ads/mediation/MaxServiceProvider.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace ads {

namespace cat = sdk::logging::categories;

// A null provider is replaced by a no-op one, so the code below can dereference all three. The
// config service is kept by reference and must outlive this object.
Adverts::Adverts(sdk::configuration::IConfigService& configService, std::shared_ptr<sdk::IRewardedAdProvider> rewarded,
                 std::shared_ptr<sdk::IInterstitialAdProvider> interstitial,
                 std::shared_ptr<sdk::IBannerAdProvider> banner)
    : configService_(configService),
      interstitialAdProvider_(interstitial ? std::move(interstitial) : std::make_shared<NoOpInterstitialAdProvider>()),
      rewardedAdProvider_(rewarded ? std::move(rewarded) : std::make_shared<NoOpRewardedAdProvider>()),
      bannerAdProvider_(banner ? std::move(banner) : std::make_shared<NoOpBannerAdProvider>()) {
    // Comes first because the blocker and the clock below are both taken from its game state.
    gameStateController_ = std::make_unique<AdsGameStateController>(*interstitialAdProvider_, *rewardedAdProvider_);

    policyHandle_ = configService_.GetHandle<AdPolicyConfig>();
    // The callback captures this, so the token is kept for the destructor to remove it.
    policyUpdateToken_ = policyHandle_->AddUpdateAvailable([this] { OnPoliciesUpdate(); });
    adBlocker_ = std::make_shared<PolicyAdBlocker>(gameStateController_->GameState());
    // Applies the present policies at once instead of waiting for the first update; the blocker
    // has to exist by now.
    OnPoliciesUpdate();

    const std::shared_ptr<IGameClock>& clock = gameStateController_->GameState()->SharedGameClock();
    auto connectivity = std::make_shared<DeviceConnectivity>();
    // Each format wraps the same blocker with its own ad type, so a single SetPolicies call takes
    // effect for all of them.
    rewardedAds_ = std::make_unique<PolicyBasedRewardedAds>(
        std::make_shared<FullScreenRewardedAdProvider>(rewardedAdProvider_), configService_,
        std::make_shared<TypedAdBlocker>(adBlocker_, sdk::AdType::RewardedVideo), clock, connectivity,
        sdk::LoggerFactory::Create(cat::RewardedAds));
    interstitialAds_ = std::make_unique<PolicyBasedInterstitialAds>(
        std::make_shared<FullScreenInterstitialAdProvider>(interstitialAdProvider_), configService_,
        std::make_shared<TypedAdBlocker>(adBlocker_, sdk::AdType::Interstitial), clock, connectivity,
        sdk::LoggerFactory::Create(cat::InterstitialAds));
    bannerAds_ = std::make_unique<PolicyBasedBannerAdProvider>(
        bannerAdProvider_, configService_, std::make_shared<TypedAdBlocker>(adBlocker_, sdk::AdType::Banner), clock,
        connectivity, sdk::LoggerFactory::Create(cat::BannerAds));
}

// The handle is shared and may outlive this object, so the callback must be gone before the
// members are.
Adverts::~Adverts() { policyHandle_->RemoveUpdateAvailable(policyUpdateToken_); }

void Adverts::OnPoliciesUpdate() {
    // The newer record is taken up first, so that the policies below are built from it.
    policyHandle_->UpdateConfig();
    adBlocker_->SetPolicies(
        AdPolicies::FromConfig(*policyHandle_->Config(), gameStateController_->GameState()->IsFirstGameSession()));
}

// Only the flag for the present platform counts. With the record's defaults, the editor gives the
// largest int and a device the smallest.
int Adverts::DummyAdsPriority(const AdProviderSelectionConfig& selection, bool isEditor) {
    const bool forced = isEditor ? selection.ForceDummyAdsInEditor : selection.ForceDummyAdsOnDevice;
    return forced ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Must run before Create, which looks providers up among the registered types; InstallAds calls it
// while setting up.
void Adverts::RegisterServiceProviderTypes() {
    CrossModuleServiceProvider::RegisterType(max::MaxServiceProvider::TypeFullName,
                                             [] { return std::make_shared<max::MaxServiceProvider>(); });
    CrossModuleServiceProvider::RegisterType(dummy::DummyAdsServiceProvider::TypeFullName,
                                             [] { return std::make_shared<dummy::DummyAdsServiceProvider>(); });
}

std::shared_ptr<Adverts> Adverts::Create(sdk::configuration::IConfigService& configService, bool isEditor) {
    auto selectionHandle = configService.GetHandle<AdProviderSelectionConfig>();
    CrossModuleServiceProvider locator;
    // Set before the first GetService call, so that all three lookups use the same priority.
    locator.SetPriority(dummy::DummyAdsServiceProvider::TypeFullName,
                        DummyAdsPriority(*selectionHandle->Config(), isEditor));
    auto rewarded = locator.GetService<sdk::IRewardedAdProvider>();
    auto interstitial = locator.GetService<sdk::IInterstitialAdProvider>();
    auto banner = locator.GetService<sdk::IBannerAdProvider>();
    return std::make_shared<Adverts>(configService, std::move(rewarded), std::move(interstitial), std::move(banner));
}

eng::Task<void> Adverts::InitializeAsync() { return Initialize(this); }

// The coroutine holds a bare pointer, so the caller must keep the object alive until the task
// ends. An exception from one format skips the ones after it and reaches the awaiting caller.
eng::Task<void> Adverts::Initialize(Adverts* self) {
    co_await self->rewardedAds_->InitializeAsync();
    co_await self->interstitialAds_->InitializeAsync();
    co_await self->bannerAds_->InitializeAsync();
}

}  // namespace ads
