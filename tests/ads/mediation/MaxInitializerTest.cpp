/*
 * Tests the shared start of the service: who waits for it, what the service is told before it
 * starts, and what happens when the start fails or is never answered. MakeInitializer first brings
 * up a configuration from a catalog text and then builds the initializer over it; a test calls
 * Initialize and answers through RaiseSdkInitialized, or steps time until the deadline. The
 * vendor's log shows the calls and their order, while the returned tasks show which caller waits.
 */
#include <gtest/gtest.h>

#include "ads/mediation/ApplovinMaxInterstitialAdProvider.h"
#include "ads/mediation/ApplovinMaxRewardedAdProvider.h"
#include "ads/mediation/MaxInitializer.h"
#include "ads/mediation/MaxTestSupport.h"
#include "ads/mediation/VendorTimeouts.h"
#include "sdk/core/privacy/PrivacyService.h"

namespace {

using namespace maxtest;
using sdk::privacy::ConsentKind;
using sdk::privacy::ConsentStatus;

// Answers with one status for whichever kind it is asked about, but declares itself responsible
// for AdsTailoring alone, so it decides nothing for other kinds.
class FixedConsent final : public sdk::privacy::IConsentProvider {
public:
    explicit FixedConsent(ConsentStatus s) : status(s) {}
    ConsentStatus status;
    bool IsResponsibleFor(ConsentKind kind) const override { return kind == ConsentKind::AdsTailoring; }
    bool Applies(ConsentKind) const override { return true; }
    bool IsConsentManagementAvailable() const override { return true; }
    ConsentStatus GetStatus(ConsentKind) const override { return status; }
};

class MaxInitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        max = std::make_shared<RecordingMax>(log);
        ads::vendors::Install(max);
        analytics = std::make_shared<FakeExternalAnalytics>();
    }
    // Call it once in a test: the initializer gets a raw pointer to the service that the config
    // member keeps alive, and a second call replaces that member. Starting the configuration may
    // step frames, so the world's clock needn't stand at zero afterwards.
    std::shared_ptr<ads::max::MaxInitializer> MakeInitializer(const std::string& catalog = ShippedCatalog()) {
        config = StartConfig(world, catalog);
        return std::make_shared<ads::max::MaxInitializer>(analytics, config.get(),
                                                          &sdk::privacy::PrivacyService::Current(), logger);
    }
    // Plays the service's answer to InitializeSdk. Until a test calls it, a started initializer
    // keeps waiting, up to its deadline.
    void RaiseSdkInitialized() { max->Fire(max->SdkInitialized, ads::vendors::MaxSdkConfiguration{}); }

    eng::testing::World world;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<RecordingMax> max;
    std::shared_ptr<FakeExternalAnalytics> analytics;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<sdk::configuration::ConfigService> config;
};

// Only the first caller's task follows the service. The second and third calls find a start under
// way and complete at once, although the service hasn't answered yet.
TEST_F(MaxInitializerTest, ThreeProvidersStartTheServiceOnceWithConsentUnitsAndUserId) {
    auto initializer = MakeInitializer();
    auto noAnalytics = std::make_shared<ads::max::AdAnalytics>(analytics, sdk::AdType::RewardedVideo);
    ads::max::ApplovinMaxRewardedAdProvider rewarded(logger, initializer, noAnalytics, {});
    ads::max::ApplovinMaxInterstitialAdProvider interstitial(logger, initializer, noAnalytics, {});

    eng::Task<void> first = rewarded.InitializeAsync();
    eng::Task<void> second = interstitial.InitializeAsync();
    eng::Task<void> third = initializer->Initialize();  // the banner provider's turn
    EXPECT_FALSE(first.IsCompleted()) << "the first caller waits for the service";
    EXPECT_TRUE(second.IsCompleted() && third.IsCompleted()) << "later callers go on at once";

    // The order matters: consent, the unit parameter and the user id are all set before
    // InitializeSdk. Interstitial units precede rewarded ones, each in catalog order, even though
    // the rewarded provider was initialised first.
    EXPECT_EQ(*log, (CallLog{"SetHasUserConsent(true)",
                             "SetExtraParameter(disable_b2b_ad_unit_ids, "
                             "IS_HighValue_01,IS_Default_01,RV_HighValue_01,RV_Default_01)",
                             "SetUserId(player-42)",
                             "InitializeSdk([IS_HighValue_01 IS_Default_01 RV_HighValue_01 RV_Default_01])"}));
    world.StepFrame(kFrame);
    RaiseSdkInitialized();
    EXPECT_TRUE(first.IsCompleted() && !first.IsFaulted());
    EXPECT_TRUE(initializer->IsStarted());

    EXPECT_TRUE(initializer->Initialize().IsCompleted());
    // Count matches by prefix, so this covers a second start with any list of units.
    EXPECT_EQ(max->Count("InitializeSdk"), 1);
    EXPECT_EQ(max->SdkInitialized.Count(), 0u) << "the one-shot completion leaves the callback";
}

TEST_F(MaxInitializerTest, EmptyWaterfallsGiveAnEmptyParameterAndList) {
    auto initializer = MakeInitializer("{}");
    initializer->Initialize();
    // With no units the parameter is still set, to an empty value, rather than left out. The
    // closing bracket in the prefix makes the match exact.
    EXPECT_EQ(max->Count("SetExtraParameter(disable_b2b_ad_unit_ids, )"), 1);
    EXPECT_EQ(max->Count("InitializeSdk([])"), 1);
}

// Uses plain TEST because every case needs a world, log and vendor of its own, whereas a fixture
// would give the whole loop just one set.
TEST(MaxInitializerConsentTest, AdsTailoringConsentIsBoundForTheRestOfTheProcess) {
    struct Case {
        ConsentStatus status;
        const char* told;
    };
    // Unanswered counts as consent, as the service is told it.
    const Case cases[] = {{ConsentStatus::NotDetermined, "SetHasUserConsent(true)"},
                          {ConsentStatus::Granted, "SetHasUserConsent(true)"},
                          {ConsentStatus::Denied, "SetHasUserConsent(false)"},
                          {ConsentStatus::Restricted, "SetHasUserConsent(false)"}};
    for (const Case& c : cases) {
        eng::testing::World world;
        auto log = std::make_shared<CallLog>();
        ads::vendors::Install(std::make_shared<RecordingMax>(log));
        auto& privacy = sdk::privacy::PrivacyService::Current();
        // Registered before Initialize, which reads the status while it runs.
        privacy.AddProvider(std::make_shared<FixedConsent>(c.status));
        auto config = StartConfig(world, "{}");
        ads::max::MaxInitializer initializer(std::make_shared<FakeExternalAnalytics>(), config.get(), &privacy,
                                             std::make_shared<RecordingLogger>());
        // The returned task is dropped and the service never answers here. That is enough, since
        // consent is told within the call, as its first vendor call.
        initializer.Initialize();
        // Stops the test if nothing was logged, because front() on an empty vector is undefined.
        ASSERT_FALSE(log->empty());
        EXPECT_EQ(log->front(), c.told) << static_cast<int>(c.status);

        // Every later answer of AdsTailoring is applied; other kinds are not the service's business.
        log->clear();
        privacy.NotifyConsentChanged(ConsentKind::AdsTailoring, ConsentStatus::Denied);
        privacy.NotifyConsentChanged(ConsentKind::Tracking, ConsentStatus::Granted);
        privacy.NotifyConsentChanged(ConsentKind::AdsTailoring, ConsentStatus::Granted);
        // Three notifications give two entries: Tracking adds nothing, and AdsTailoring is applied
        // in the order it was answered, whatever the starting status was.
        EXPECT_EQ(*log, (CallLog{"SetHasUserConsent(false)", "SetHasUserConsent(true)"}));
    }
}

TEST_F(MaxInitializerTest, AServiceThatNeverAnswersFailsTheStartWhichIsTriedAgainNextTime) {
    world.Trace().SetCapture(true);
    auto initializer = MakeInitializer();
    eng::Task<void> first = initializer->Initialize();
    // Stops half a second before the deadline; the next step ends half a second after it.
    Advance(world, ads::max::VendorTimeouts::SdkInitializedSeconds - 0.5);
    EXPECT_FALSE(first.IsCompleted());
    Advance(world, 1.0);
    ASSERT_TRUE(first.IsFaulted());
    EXPECT_FALSE(initializer->IsStarted());
    // The failed start has to take its handler off the callback. Otherwise the answer to the retry
    // would also reach the handler of the start that was given up.
    EXPECT_EQ(max->SdkInitialized.Count(), 0u);
    EXPECT_EQ(logger->CountLevel(sdk::LogLevel::Warning), 1);
    auto timeouts = world.Trace().OfKind("ad");
    ASSERT_EQ(timeouts.size(), 1u);
    EXPECT_EQ(timeouts[0]["op"], "timeout");
    EXPECT_EQ(timeouts[0]["wait"], "sdkInitialized");

    // A later caller is not told "done": it starts the service again and waits for it.
    eng::Task<void> retry = initializer->Initialize();
    EXPECT_FALSE(retry.IsCompleted());
    // The retry starts the service anew but doesn't bind consent again. A second binding would
    // tell the service each later answer twice.
    EXPECT_EQ(max->Count("InitializeSdk"), 2);
    EXPECT_EQ(max->Count("SetHasUserConsent"), 1) << "consent is bound once";
    world.StepFrame(kFrame);
    RaiseSdkInitialized();
    EXPECT_TRUE(retry.IsCompleted() && !retry.IsFaulted());
    EXPECT_TRUE(initializer->IsStarted());
    // Runs past the retry's own deadline. The single trace entry left from the first start proves
    // that the answered one was taken off the clock.
    Advance(world, ads::max::VendorTimeouts::SdkInitializedSeconds + 1);
    EXPECT_EQ(world.Trace().OfKind("ad").size(), 1u) << "an answered start leaves no deadline behind";
}

TEST_F(MaxInitializerTest, AFailedAnalyticsStartFailsTheCallerAndIsRetried) {
    auto initializer = MakeInitializer();
    analytics->failInitialize = true;
    // The fake throws straight out of its Initialize, and the caller must get that as a faulted
    // task, not as an exception. The service isn't started, because the analytics come first.
    EXPECT_TRUE(initializer->Initialize().IsFaulted());
    EXPECT_EQ(max->Count("InitializeSdk"), 0);
    analytics->failInitialize = false;
    // The failure must not leave the initializer marked as starting: this caller would then go on
    // at once, and InitializeSdk would never be called.
    eng::Task<void> retry = initializer->Initialize();
    EXPECT_EQ(max->Count("InitializeSdk"), 1);
    RaiseSdkInitialized();
    EXPECT_TRUE(retry.IsCompleted() && !retry.IsFaulted());
}

}  // namespace
