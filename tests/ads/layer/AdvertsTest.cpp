/*
 * Checks how the ads layer is put together from the configuration: which service provider supplies
 * each ad format, what serves when a provider supplies nothing, the order of initialisation, and
 * how the policies record reaches the blocker. The configuration service and the provider
 * registrations are shared by the whole process. A test therefore calls `Start` with its catalog,
 * registers its own factories, and only then creates `Adverts`, which reads both. `TearDown` puts
 * the shared state back for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/dummy/DummyAdsServiceProvider.h"
#include "ads/layer/AdsLayerConfigs.h"
#include "ads/layer/Adverts.h"
#include "ads/layer/NoOpAdProviders.h"
#include "ads/mediation/MaxServiceProvider.h"
#include "ads/support/AdsFakes.h"
#include "sdk/config/Config.h"
#include "sdk/config/ConfigTestSupport.h"

namespace {

using sdk::configuration::Config;

// The providers of one listed service-provider type, told apart by their rewarded provider.
class MarkedServices final : public ads::IServiceProvider<sdk::IInterstitialAdProvider>,
                             public ads::IServiceProvider<sdk::IRewardedAdProvider>,
                             public ads::IServiceProvider<sdk::IBannerAdProvider> {
public:
    // Hands out the stored object itself, so a test can tell by address which `MarkedServices` was
    // chosen. A member set to null makes this class offer nothing for that format.
    std::shared_ptr<sdk::IInterstitialAdProvider> GetService(ads::ServiceTag<sdk::IInterstitialAdProvider>) override {
        return interstitial;
    }
    std::shared_ptr<sdk::IRewardedAdProvider> GetService(ads::ServiceTag<sdk::IRewardedAdProvider>) override {
        return rewarded;
    }
    std::shared_ptr<sdk::IBannerAdProvider> GetService(ads::ServiceTag<sdk::IBannerAdProvider>) override {
        return banner;
    }
    std::shared_ptr<adstest::ScriptedInterstitialProvider> interstitial =
        std::make_shared<adstest::ScriptedInterstitialProvider>();
    std::shared_ptr<adstest::ScriptedRewardedProvider> rewarded = std::make_shared<adstest::ScriptedRewardedProvider>();
    std::shared_ptr<ads::NoOpBannerAdProvider> banner = std::make_shared<ads::NoOpBannerAdProvider>();
};

// A world with the configuration service over `catalog`; the listed provider types are restored afterwards.
class AdvertsTest : public ::testing::Test {
protected:
    // May be called several times in one test, as the selection table does, so it drops the
    // earlier service first. The assertions here end only this helper, not the test that called
    // it.
    void Start(const std::string& catalog) {
        ads::RegisterAdsLayerConfigs();
        Config::Deinitialize();
        ASSERT_FALSE(Config::Initialize(std::make_shared<configtest::TextProvider>(catalog), {}).IsFaulted());
        ASSERT_NE(Config::Service(), nullptr);
    }
    void TearDown() override {
        // Replaces the factories a test registered, which hold on to that test's own provider
        // objects.
        ads::Adverts::RegisterServiceProviderTypes();
        Config::Deinitialize();
    }

    eng::testing::World world;
};

// The choice depends on the selection record and on `isEditor` together. An empty record gives
// mediation on a device and dummies in the editor, and each override changes only its own side:
// `ForceDummyAdsInEditor` set to false sends the editor to mediation.
TEST_F(AdvertsTest, TheSelectionRecordDecidesWhetherTheDummiesServe) {
    struct Case {
        const char* name;
        const char* selection;
        bool isEditor;
        bool dummiesServe;
    };
    const Case cases[] = {
        {"device, defaults: mediation", "{}", false, false},
        {"editor, defaults: dummies", "{}", true, true},
        {"device, dummies forced", R"({"ForceDummyAdsOnDevice": true})", false, true},
        {"editor, not forced: mediation", R"({"ForceDummyAdsInEditor": false})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wraps the row's text as the selection record, so the first row gives a catalog of
        // `{"sdk-ads-ad-provider-selection": {}}`.
        Start(std::string(R"({"sdk-ads-ad-provider-selection": )") + c.selection + "}");
        auto mediation = std::make_shared<MarkedServices>();
        auto dummies = std::make_shared<MarkedServices>();
        // Both types are registered in each case, so the result shows a choice between two
        // available sets and not the lack of one. The factories return the captured object so that
        // its address is known to the test.
        ads::CrossModuleServiceProvider::RegisterType(ads::max::MaxServiceProvider::TypeFullName,
                                                      [mediation] { return mediation; });
        ads::CrossModuleServiceProvider::RegisterType(ads::dummy::DummyAdsServiceProvider::TypeFullName,
                                                      [dummies] { return dummies; });
        auto adverts = ads::Adverts::Create(*Config::Service(), c.isEditor);
        const MarkedServices& expected = c.dummiesServe ? *dummies : *mediation;
        // Comparing addresses shows that the accessors return the service provider's own objects,
        // not wrappers around them.
        EXPECT_EQ(&adverts->RewardedAdProvider(), expected.rewarded.get());
        EXPECT_EQ(&adverts->InterstitialAdProvider(), expected.interstitial.get());
        EXPECT_EQ(&adverts->BannerAdProvider(), expected.banner.get());
    }
}

// The accessors return references, so each format needs some object behind it even when the
// service provider returns null. The stand-by object answers a load at once with false and still
// raises the load-failed event, so a caller waiting for either one is not left hanging.
TEST_F(AdvertsTest, WithoutProvidersTheStandByProvidersServeAndNothingEverLoads) {
    Start("{}");
    // Provider classes that provide nothing: the stand-by providers take every format.
    auto none = std::make_shared<MarkedServices>();
    none->interstitial = nullptr;
    none->rewarded = nullptr;
    none->banner = nullptr;
    ads::CrossModuleServiceProvider::RegisterType(ads::max::MaxServiceProvider::TypeFullName, [none] { return none; });
    ads::CrossModuleServiceProvider::RegisterType(ads::dummy::DummyAdsServiceProvider::TypeFullName,
                                                  [none] { return none; });
    auto adverts = ads::Adverts::Create(*Config::Service(), false);
    sdk::IRewardedAdProvider& rewarded = adverts->RewardedAdProvider();
    std::vector<std::string> failed;
    rewarded.AddAdLoadFailed(
        [&](const sdk::AdInfoPtr& info) { failed.push_back(info->AdUnitId() + "|" + info->PlacementName()); });
    // The loaded event can never fire here, so the subscription is dropped and the returned token
    // tests as false.
    EXPECT_FALSE(static_cast<bool>(rewarded.AddAdLoaded([](const sdk::AdInfoPtr&) {}))) << "ignored subscription";
    eng::Task<bool> load = rewarded.LoadAdAsync("RV_1");
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.Result());
    // Comparing the whole list also proves that the failure is reported once and not repeated.
    EXPECT_EQ(failed, std::vector<std::string>{"RV_1|"});
    EXPECT_FALSE(adverts->InterstitialAdProvider().CanShowAd("IS_1"));

    // Initialisation still succeeds with nothing to initialise, and needs no frame step to
    // complete.
    eng::Task<void> init = adverts->InitializeAsync();
    EXPECT_TRUE(init.IsCompleted() && !init.IsFaulted());
    EXPECT_FALSE(adverts->Rewarded().IsAdAvailable());
}

// The formats are initialised one after another, so a failure in the rewarded provider faults the
// whole task and the interstitial provider is never started.
TEST_F(AdvertsTest, InitialisationRunsRewardedThenInterstitialAndStopsAtAFailure) {
    Start("{}");
    auto services = std::make_shared<MarkedServices>();
    // Fills the optional completion source, which keeps the rewarded provider's initialisation
    // pending until the test ends it.
    services->rewarded->heldInitialize.emplace();
    ads::CrossModuleServiceProvider::RegisterType(ads::max::MaxServiceProvider::TypeFullName,
                                                  [services] { return services; });
    auto adverts = ads::Adverts::Create(*Config::Service(), false);
    eng::Task<void> init = adverts->InitializeAsync();
    EXPECT_EQ(services->rewarded->initializeCalls, 1);
    EXPECT_EQ(services->interstitial->initializeCalls, 0) << "waits for the rewarded provider";
    EXPECT_FALSE(init.IsCompleted());

    services->rewarded->heldInitialize->TrySetException(std::make_exception_ptr(std::runtime_error("no mediation")));
    // Gives the waiting initialisation frames in which to resume and see the exception.
    adstest::Advance(world, 1);
    EXPECT_TRUE(init.IsFaulted());
    EXPECT_EQ(services->interstitial->initializeCalls, 0) << "later formats are not initialised";
}

// Uses the standard provider registrations instead of marked ones, since only the blocker and the
// game state are looked at.
TEST_F(AdvertsTest, ThePoliciesRecordAndTheFirstSessionReachTheBlocker) {
    Start(R"({"sdk-ad-policies": {"UseAdPolicies": true, "RewardedAdPolicies": {"AllowAds": false}}})");
    ads::Adverts::RegisterServiceProviderTypes();
    auto adverts = ads::Adverts::Create(*Config::Service(), false);
    EXPECT_FALSE(adverts->AdBlocker().CanShowAd(sdk::AdType::RewardedVideo));
    // The record restricts rewarded ads alone, so interstitials stay allowed although policies are
    // switched on.
    EXPECT_TRUE(adverts->AdBlocker().CanPreloadAd(sdk::AdType::Interstitial));
    EXPECT_TRUE(adverts->GameStateController().GameState()->IsFirstGameSession());
}

}  // namespace
