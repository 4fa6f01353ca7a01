/*
 * Runs one set of tests over both the interstitial and the rewarded provider, then a few over the
 * rewarded one alone. A typical test calls the provider, plays the service by raising the fake
 * vendor's callbacks, and compares the one log that the vendor, both monitors and the event
 * subscribers write to, so a match proves order as well as content. Deadlines are crossed by
 * stepping the world's frames, not by waiting. The log is cleared between phases, so that a
 * comparison covers just the phase before it.
 */
#include <gtest/gtest.h>

#include "ads/mediation/ApplovinMaxInterstitialAdProvider.h"
#include "ads/mediation/ApplovinMaxRewardedAdProvider.h"
#include "ads/mediation/MaxTestSupport.h"
#include "ads/mediation/VendorTimeouts.h"

namespace {

using namespace maxtest;
using ads::max::VendorTimeouts;

// What the typed tests need to know of one format. The call names have to match what RecordingMax
// logs letter for letter, because the expected entries are built from them.
struct InterstitialFormat {
    using Provider = ads::max::ApplovinMaxInterstitialAdProvider;
    using MonitorPtr = ads::InterstitialAdMonitorPtr;
    static constexpr const char* kName = "interstitial";
    static constexpr const char* kExtra = "SetInterstitialExtraParameter";
    static constexpr const char* kLoad = "LoadInterstitial";
    static constexpr const char* kShow = "ShowInterstitial";
    // Compared whole with the logged message. The article differs between the formats ("an
    // interstitial", "a rewarded"), so the text can't be built from kName.
    static constexpr const char* kStartFailed = "Exception while loading an interstitial ad.";
    static constexpr sdk::AdType kType = sdk::AdType::Interstitial;
    // Returns a reference into the vendor, not a copy, so that raising a callback reaches the very
    // list the provider subscribed to.
    static ads::vendors::MaxFullScreenCallbacks& Callbacks(ads::vendors::IMaxSdk& max) { return max.Interstitial; }
};

// Keeps the member names of InterstitialFormat, since the typed tests read both structs through
// TypeParam. A member that a typed test uses has to exist in both.
struct RewardedFormat {
    using Provider = ads::max::ApplovinMaxRewardedAdProvider;
    using MonitorPtr = ads::RewardedAdMonitorPtr;
    static constexpr const char* kName = "rewarded";
    static constexpr const char* kExtra = "SetRewardedAdExtraParameter";
    static constexpr const char* kLoad = "LoadRewardedAd";
    static constexpr const char* kShow = "ShowRewardedAd";
    static constexpr const char* kStartFailed = "Exception while loading a rewarded ad.";
    static constexpr sdk::AdType kType = sdk::AdType::RewardedVideo;
    static ads::vendors::MaxFullScreenCallbacks& Callbacks(ads::vendors::IMaxSdk& max) { return max.Rewarded; }
};

// Stands in for the start of the service: its task is already completed, so a provider's
// InitializeAsync can finish inside the call, without a frame being stepped.
class StartedInitializer final : public ads::max::IMaxInitializer {
public:
    eng::Task<void> Initialize() override { return eng::Task<void>::FromResult(); }
};

/// A provider of the format over a recording vendor and two recording monitors, initialised, its events written
/// into the same call log as "Event(unit|placement)".
template <class Format>
class MaxFullScreenAdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The vendor has to be installed before the provider is initialised: the provider is
        // handed no vendor, so it can only reach the one that was installed.
        max = std::make_shared<RecordingMax>(log);
        ads::vendors::Install(max);
        monitorA = std::make_shared<RecordingMonitor>("A", log);
        monitorB = std::make_shared<RecordingMonitor>("B", log);
        analytics = std::make_shared<ads::max::AdAnalytics>(std::make_shared<FakeExternalAnalytics>(), Format::kType);
        // The order of the monitors in this list is the order in which the tests expect them to be
        // asked: A before B at each step.
        provider =
            std::make_shared<typename Format::Provider>(logger, std::make_shared<StartedInitializer>(), analytics,
                                                        std::vector<typename Format::MonitorPtr>{monitorA, monitorB});
        // Makes one subscriber per event. It keeps the bare pointer to the name, which is enough
        // because the names passed below are string literals and live as long as the program. A
        // load event has no placement, so it reads "AdLoaded(U1|)", while a show event reads
        // "AdShown(U1|EndLevel)".
        auto record = [this](const char* name) {
            return [this, name](const sdk::AdInfoPtr& info) {
                log->push_back(std::string(name) + "(" + info->AdUnitId() + "|" + info->PlacementName() + ")");
            };
        };
        provider->AddAdLoaded(record("AdLoaded"));
        provider->AddAdLoadFailed(record("AdLoadFailed"));
        provider->AddAdShown(record("AdShown"));
        provider->AddAdShowFailed(record("AdShowFailed"));
        provider->AddAdHidden(record("AdHidden"));
        provider->AddAdClicked(record("AdClicked"));
        // The reward event is added for the rewarded format alone. With if constexpr the block
        // isn't instantiated for the interstitial provider, so that type need not have
        // AddAdRewardEarned.
        if constexpr (std::is_same_v<Format, RewardedFormat>) {
            provider->AddAdRewardEarned([this](const sdk::AdInfoPtr& info, const sdk::AdRewardPtr& reward) {
                log->push_back("AdRewardEarned(" + info->AdUnitId() + "|" + info->PlacementName() + "|" +
                               reward->Name() + "|" + std::to_string(reward->Amount()) + "|" +
                               reward->AdPlacementName() + ")");
            });
        }
        // Initialisation has to be over before a test begins, and here it must finish without a
        // frame. If it were left pending, later failures would be hard to tell from a provider
        // that never started.
        eng::Task<void> initialized = provider->InitializeAsync();
        EXPECT_TRUE(initialized.IsCompleted() && !initialized.IsFaulted());
        // Drops whatever initialisation wrote, so that a test can compare the whole log from its
        // first call on.
        log->clear();
    }
    ads::vendors::MaxFullScreenCallbacks& Callbacks() { return Format::Callbacks(*max); }
    // Builds an expected entry in the form RecordingMax logs: Call("LoadRewardedAd", "U1") gives
    // "LoadRewardedAd(U1)".
    static std::string Call(const char* name, const std::string& args) { return std::string(name) + "(" + args + ")"; }
    void Loaded(const std::string& unit) { max->Fire(Callbacks().Loaded, unit, VendorAd(unit)); }
    void LoadFailed(const std::string& unit) { max->Fire(Callbacks().LoadFailed, unit, NoFill()); }
    /// Shows a ready unit and has the service display it.
    void ShowAndDisplay(const std::string& unit, const std::string& placement) {
        // The unit isn't put into the vendor's ready set here, since ShowAd goes on to the service
        // without it. Monitors that refuse, or an earlier show still open, would stop it.
        provider->ShowAd(unit, placement);
        world.StepFrame(kFrame);
        max->Fire(Callbacks().Displayed, unit, VendorAd(unit, placement));
        // Everything up to the display is dropped, including the monitors' steps and AdShown, so
        // callers see only what follows, such as the close.
        log->clear();
    }

    // Declared first and so destroyed last: the world is still there while the provider and the
    // other members are released.
    eng::testing::World world;
    // Created with the fixture rather than in SetUp, because the vendor and the monitors all take
    // this same pointer. Replacing it later would split the record; tests clear it instead.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<RecordingMax> max;
    std::shared_ptr<RecordingMonitor> monitorA;
    std::shared_ptr<RecordingMonitor> monitorB;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<ads::max::AdAnalytics> analytics;
    std::shared_ptr<typename Format::Provider> provider;
};

using Formats = ::testing::Types<InterstitialFormat, RewardedFormat>;
// Each TYPED_TEST below runs once per format. The fixture is then a dependent base, which is why
// its members are reached through this-> in those bodies.
TYPED_TEST_SUITE(MaxFullScreenAdProviderTest, Formats);

// Covers the order of a load: both monitors prepare, the service's own retries are switched off
// for the unit, and only then is the load sent. Once the answer comes, both monitors judge it
// before the event goes out.
TYPED_TEST(MaxFullScreenAdProviderTest, ALoadAsksTheMonitorsAroundTheServiceLoad) {
    using F = TypeParam;
    eng::Task<bool> load = this->provider->LoadAdAsync("U1");
    EXPECT_EQ(*this->log,
              (CallLog{"A.BeforeAdLoadAsync(U1)", "B.BeforeAdLoadAsync(U1)",
                       this->Call(F::kExtra, "U1, disable_auto_retries, true"), this->Call(F::kLoad, "U1")}));
    EXPECT_FALSE(load.IsCompleted());
    this->log->clear();
    this->world.StepFrame(kFrame);
    this->Loaded("U1");
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(load.Result());
    EXPECT_EQ(*this->log, (CallLog{"A.ValidateAdLoadAsync(U1)", "B.ValidateAdLoadAsync(U1)", "AdLoaded(U1|)"}));
    // The finished load must also leave the provider's list of waiting loads. One that stayed
    // there would be met by the unit's next answer.
    EXPECT_EQ(this->provider->WaitingLoads(), 0u);

    // A loaded ad that a monitor declares invalid is a failed load, consumed before it is reported.
    this->monitorB->valid = false;
    // A still answers valid and only B refuses, so one refusal is enough. Both are asked all the
    // same, and both are told that the load is consumed.
    eng::Task<bool> refused = this->provider->LoadAdAsync("U1");
    this->log->clear();
    this->Loaded("U1");
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(*this->log, (CallLog{"A.ValidateAdLoadAsync(U1)", "B.ValidateAdLoadAsync(U1)", "A.AdLoadConsumed(U1)",
                                   "B.AdLoadConsumed(U1)", "AdLoadFailed(U1|)"}));
}

TYPED_TEST(MaxFullScreenAdProviderTest, ALoadEndsOnlyOnItsOwnUnitsAnswer) {
    eng::Task<bool> first = this->provider->LoadAdAsync("U1");
    eng::Task<bool> second = this->provider->LoadAdAsync("U2");
    // Two loads of the same unit may wait at once, and a single answer for U2 ends both with the
    // same result.
    eng::Task<bool> twin = this->provider->LoadAdAsync("U2");
    this->world.StepFrame(kFrame);
    this->log->clear();

    this->Loaded("U2");
    EXPECT_FALSE(first.IsCompleted()) << "another unit's answer leaves the load waiting";
    ASSERT_TRUE(second.IsCompleted() && twin.IsCompleted());
    EXPECT_TRUE(second.Result() && twin.Result());

    this->LoadFailed("U3");  // no load of U3 waits: only the analytics hear of it
    EXPECT_FALSE(first.IsCompleted());
    this->log->clear();
    this->LoadFailed("U1");
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.Result());
    EXPECT_EQ(*this->log, (CallLog{"A.AdLoadConsumed(U1)", "B.AdLoadConsumed(U1)", "AdLoadFailed(U1|)"}));
    EXPECT_EQ(this->provider->WaitingLoads(), 0u);
}

TYPED_TEST(MaxFullScreenAdProviderTest, ALoadTheServiceNeverAnswersFailsAtItsDeadline) {
    using F = TypeParam;
    eng::Task<bool> load = this->provider->LoadAdAsync("U1");
    // Half a second short of the deadline, then one second on, so the check falls half a second
    // past it. Both margins are far wider than the 1/64 s frame by which Advance may overshoot.
    Advance(this->world, VendorTimeouts::LoadSeconds - 0.5);
    EXPECT_FALSE(load.IsCompleted());
    this->log->clear();
    Advance(this->world, 1.0);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.Result());
    EXPECT_EQ(*this->log, (CallLog{"A.AdLoadConsumed(U1)", "B.AdLoadConsumed(U1)", "AdLoadFailed(U1|)"}));
    auto traced = this->world.Trace().OfKind("ad");
    // A time-out is reported twice over, as one trace entry and one warning, and each is expected
    // exactly once.
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["op"], "timeout");
    EXPECT_EQ(traced[0]["format"], F::kName);
    EXPECT_EQ(traced[0]["unit"], "U1");
    EXPECT_EQ(traced[0]["wait"], "load");
    EXPECT_EQ(this->logger->CountLevel(sdk::LogLevel::Warning), 1);

    // The late answer finds no load waiting.
    this->log->clear();
    // An empty log means more than a missing event: the monitors aren't asked to validate the late
    // ad either, so a load already reported as failed can't turn into a success.
    this->Loaded("U1");
    EXPECT_TRUE(this->log->empty());
    EXPECT_EQ(this->provider->WaitingLoads(), 0u);
}

TYPED_TEST(MaxFullScreenAdProviderTest, ALoadThatCannotStartFailsWithoutWaiting) {
    using F = TypeParam;
    // Makes the fake throw out of the load call. The provider has to turn that into a false result
    // rather than let the exception reach the caller.
    this->max->throwOnLoad = true;
    eng::Task<bool> load = this->provider->LoadAdAsync("U1");
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.Result());
    // Only the last entry is checked, because the steps before the load are in the log as well.
    EXPECT_EQ(this->log->back(), "AdLoadFailed(U1|)");
    ASSERT_EQ(this->logger->lines.size(), 1u);
    EXPECT_EQ(this->logger->lines[0].level, sdk::LogLevel::Error);
    EXPECT_EQ(this->logger->lines[0].message, F::kStartFailed);
    EXPECT_TRUE(this->logger->lines[0].withException);
    EXPECT_EQ(this->provider->WaitingLoads(), 0u);
}

TYPED_TEST(MaxFullScreenAdProviderTest, AShowCarriesItsCustomDataAndFollowsTheServicesCallbacks) {
    using F = TypeParam;
    this->max->ready.insert("U1");
    EXPECT_TRUE(this->provider->CanShowAd("U1"));
    EXPECT_FALSE(this->provider->CanShowAd("U2"));
    // Made by the same analytics object that the provider holds, so the expected show call carries
    // exactly the text the provider should pass on.
    const std::string customData = this->analytics->MakeFullScreenAdCustomData("U1", "EndLevel");
    this->provider->ShowAd("U1", "EndLevel");
    // The log hasn't been cleared since the CanShowAd calls. The match therefore also proves that
    // CanShowAd asks no monitor and only queries the vendor's ready set.
    EXPECT_EQ(*this->log, (CallLog{"A.ValidateAdCanShow(U1)", "B.ValidateAdCanShow(U1)",
                                   this->Call(F::kShow, "U1, EndLevel, " + customData)}));
    this->log->clear();
    this->world.StepFrame(kFrame);
    this->max->Fire(this->Callbacks().Displayed, "U1", VendorAd("U1", "EndLevel"));
    this->max->Fire(this->Callbacks().Clicked, "U1", VendorAd("U1", "EndLevel"));
    this->max->Fire(this->Callbacks().Hidden, "U1", VendorAd("U1", "EndLevel"));
    // The load is consumed when the service displays the ad, before AdShown goes out, and not
    // again at the close.
    EXPECT_EQ(*this->log, (CallLog{"A.AdLoadConsumed(U1)", "B.AdLoadConsumed(U1)", "AdShown(U1|EndLevel)",
                                   "AdClicked(U1|EndLevel)", "AdHidden(U1|EndLevel)"}));
    Advance(this->world, VendorTimeouts::FullScreenCloseSeconds + 1);
    EXPECT_TRUE(this->world.Trace().OfKind("ad").empty()) << "a closed show leaves no deadline behind";
}

TYPED_TEST(MaxFullScreenAdProviderTest, AShowRefusedByAMonitorOrTheServiceFails) {
    this->monitorA->mayShow = false;
    // The order differs with who refuses. After a monitor's refusal AdShowFailed comes first and
    // the load is consumed after it; after the service's refusal below, the load is consumed
    // first.
    this->provider->ShowAd("U1", "EndLevel");
    // Every monitor is asked; the service is not.
    EXPECT_EQ(*this->log, (CallLog{"A.ValidateAdCanShow(U1)", "B.ValidateAdCanShow(U1)", "AdShowFailed(U1|EndLevel)",
                                   "A.AdLoadConsumed(U1)", "B.AdLoadConsumed(U1)"}));

    this->monitorA->mayShow = true;
    this->provider->ShowAd("U2", "MidLevel");
    this->log->clear();
    this->world.StepFrame(kFrame);
    this->max->Fire(this->Callbacks().DisplayFailed, "U2", NoFill(), VendorAd("U2", "MidLevel"));
    EXPECT_EQ(*this->log, (CallLog{"A.AdLoadConsumed(U2)", "B.AdLoadConsumed(U2)", "AdShowFailed(U2|MidLevel)"}));
    // Goes past the close deadline to prove that a failed display leaves no wait for a close
    // behind. If it did, a time-out would show up in the trace.
    Advance(this->world, VendorTimeouts::FullScreenCloseSeconds + 1);
    EXPECT_TRUE(this->world.Trace().OfKind("ad").empty());
}

TYPED_TEST(MaxFullScreenAdProviderTest, AShownAdThatNeverClosesEndsAsHiddenAndHoldsBackTheNextShow) {
    using F = TypeParam;
    this->ShowAndDisplay("U1", "Revive");
    // One second short of the deadline and then two seconds on, so the time-out has to fall within
    // that window.
    Advance(this->world, VendorTimeouts::FullScreenCloseSeconds - 1);
    EXPECT_TRUE(this->log->empty());
    Advance(this->world, 2);
    EXPECT_EQ(*this->log, (CallLog{"AdHidden(U1|Revive)"}));
    EXPECT_EQ(this->logger->CountLevel(sdk::LogLevel::Warning), 1);
    auto traced = this->world.Trace().OfKind("ad");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["format"], F::kName);
    EXPECT_EQ(traced[0]["unit"], "U1");
    EXPECT_EQ(traced[0]["wait"], "close");

    // Until the service closes it, the timed-out ad may still be on screen: nothing opens over it.
    this->log->clear();
    this->provider->ShowAd("U2", "EndLevel");
    // The held-back show fails with the event alone. No monitor is asked and U2's load isn't
    // consumed.
    EXPECT_EQ(*this->log, (CallLog{"AdShowFailed(U2|EndLevel)"}));

    // Its close is not passed on again: the show has ended.
    this->log->clear();
    // Although nothing is passed on, this callback matters: it tells the provider that the screen
    // is free, and the show below could not go ahead without it.
    this->max->Fire(this->Callbacks().Hidden, "U1", VendorAd("U1", "Revive"));
    EXPECT_TRUE(this->log->empty());

    // The next show of the unit is a show like any other.
    this->ShowAndDisplay("U1", "Revive");
    this->max->Fire(this->Callbacks().Hidden, "U1", VendorAd("U1", "Revive"));
    EXPECT_EQ(*this->log, (CallLog{"AdHidden(U1|Revive)"}));
}

// Traces the counted time: 100 s in front count, 400 s without focus and 100 s paused don't. The
// clock therefore stands at 100 after 600 s, reaches two seconds short of the deadline with the
// next step, and passes it by one second with the last.
TYPED_TEST(MaxFullScreenAdProviderTest, TheCloseTimeOutCountsOnlyTimeTheAppIsInFront) {
    this->ShowAndDisplay("U1", "Revive");
    Advance(this->world, 100);
    this->world.SetFocused(false);  // the ad's own screen, or the player away
    Advance(this->world, 400);
    this->world.SetPaused(true);
    // Focus comes back while the app is still paused, so the next 100 s show that a pause stops
    // the count by itself.
    this->world.SetFocused(true);
    Advance(this->world, 100);
    this->world.SetPaused(false);
    EXPECT_TRUE(this->log->empty()) << "100 s in front of 600";
    Advance(this->world, VendorTimeouts::FullScreenCloseSeconds - 100 - 2);
    EXPECT_TRUE(this->log->empty());
    Advance(this->world, 3);
    EXPECT_EQ(*this->log, (CallLog{"AdHidden(U1|Revive)"}));
}

// Only the close the time-out makes says so: the game keeps a claim on that show's reward, and on no other.
TYPED_TEST(MaxFullScreenAdProviderTest, OnlyTheTimeOutsCloseSaysTheShowWasCutShort) {
    std::vector<bool> cutShort;
    // Added next to the fixture's own AdHidden subscriber, which doesn't record the flag. The
    // first show is closed by the service and gives false, the second runs into its deadline and
    // gives true.
    this->provider->AddAdHidden(
        [&cutShort](const sdk::AdInfoPtr& info) { cutShort.push_back(info->ClosedByTimeOut()); });
    this->ShowAndDisplay("U1", "Revive");
    this->max->Fire(this->Callbacks().Hidden, "U1", VendorAd("U1", "Revive"));
    this->ShowAndDisplay("U1", "Revive");
    Advance(this->world, VendorTimeouts::FullScreenCloseSeconds + 1);
    EXPECT_EQ(cutShort, (std::vector<bool>{false, true}));
}

// A plain class over the rewarded instance of the fixture, for tests that have no interstitial
// counterpart. As the base isn't dependent here, members are named without this->.
class ApplovinMaxRewardedAdProviderTest : public MaxFullScreenAdProviderTest<RewardedFormat> {};

// A player who watched a long video to its end still gets what it paid, after the show ended by its time-out.
TEST_F(ApplovinMaxRewardedAdProviderTest, ARewardAfterTheCloseTimedOutIsStillPassedOn) {
    ShowAndDisplay("R1", "Revive");
    Advance(world, VendorTimeouts::FullScreenCloseSeconds + 1);
    ASSERT_EQ(*log, (CallLog{"AdHidden(R1|Revive)"}));
    log->clear();
    // The reward comes after AdHidden and must still carry the placement of the ended show.
    max->Fire(Callbacks().RewardReceived, "R1", ads::vendors::MaxReward{"Coins", 5}, VendorAd("R1", "Revive"));
    EXPECT_EQ(*log, (CallLog{"AdRewardEarned(R1|Revive|Coins|5|Revive)"}));
    EXPECT_EQ(logger->CountLevel(sdk::LogLevel::Warning), 2) << "the time-out and the late reward";
}

// Plays the two possible orders, reward before close and close before reward. The provider must
// neither hold a reward back until the close nor drop one that follows it.
TEST_F(ApplovinMaxRewardedAdProviderTest, RewardsAndClosesArePassedOnInTheServicesOrder) {
    const ads::vendors::MaxReward coins{"Coins", 250};
    ShowAndDisplay("R1", "MultiplyX3");
    max->Fire(Callbacks().RewardReceived, "R1", coins, VendorAd("R1", "MultiplyX3"));
    max->Fire(Callbacks().Hidden, "R1", VendorAd("R1", "MultiplyX3"));
    EXPECT_EQ(*log, (CallLog{"AdRewardEarned(R1|MultiplyX3|Coins|250|MultiplyX3)", "AdHidden(R1|MultiplyX3)"}));

    ShowAndDisplay("R1", "Revive");
    max->Fire(Callbacks().Hidden, "R1", VendorAd("R1", "Revive"));
    max->Fire(Callbacks().RewardReceived, "R1", coins, VendorAd("R1", "Revive"));
    EXPECT_EQ(*log, (CallLog{"AdHidden(R1|Revive)", "AdRewardEarned(R1|Revive|Coins|250|Revive)"}));
}

TEST_F(ApplovinMaxRewardedAdProviderTest, OnlyTheRewardedRevenueLetsASubscribersFailureThrough) {
    provider->AddAdRevenuePaid([](const sdk::AdRevenueData&) { throw std::runtime_error("subscriber failed"); });
    // The exception has to travel through the provider's handler and out of Fire to the test. An
    // interstitial provider, below, catches the same failure and logs it.
    EXPECT_THROW(max->Fire(Callbacks().RevenuePaid, "R1", VendorAd("R1")), std::runtime_error);

    // Built over the same installed vendor and the same logger. It subscribes to the vendor's
    // interstitial callbacks, so the fixture's rewarded provider isn't involved in the second
    // half.
    ads::max::ApplovinMaxInterstitialAdProvider interstitial(logger, std::make_shared<StartedInitializer>(), analytics,
                                                             {});
    interstitial.InitializeAsync();
    interstitial.AddAdRevenuePaid([](const sdk::AdRevenueData&) { throw std::runtime_error("subscriber failed"); });
    EXPECT_NO_THROW(max->Fire(max->Interstitial.RevenuePaid, "I1", VendorAd("I1")));
    // Exactly one error for both halves: the interstitial failure is logged, while the rewarded
    // one was let through without an error line.
    EXPECT_EQ(logger->CountLevel(sdk::LogLevel::Error), 1);
}

}  // namespace
