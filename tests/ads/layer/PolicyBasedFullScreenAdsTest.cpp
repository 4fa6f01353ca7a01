/*
 * Puts a rewarded front end over a scripted provider and checks what it answers, loads, shows and
 * reports as simulated time moves on. The usual path is to script the provider, blocker and
 * connectivity, call Build, call InitializeAsync, then advance the world so that loads, posted
 * events and the one-second tick can run. Results are read from the lists the rig's listeners
 * fill, from the provider's record of loads and shows, and from the world's trace and logs. Table
 * tests make a new rig for each row, while the fixture tests use the rig they inherit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/layer/PolicyBasedFullScreenAds.h"
#include "ads/layer/RuntimeGameClock.h"
#include "ads/support/AdsFakes.h"
#include "sdk/core/LoggerFactory.h"

namespace {

using ads::AdPlacementConfig;
using ads::RewardedWaterfallConfig;
using sdk::AdUnavailableReason;
using Handle = sdk::configuration::ConfigHandle<RewardedWaterfallConfig>;

const AdPlacementConfig kHigh{"RV_H", true};
const AdPlacementConfig kNormal{"RV_B", false};

// A rewarded front end over a scripted provider, the test's policies and connectivity, on the world's real time.
// The world goes last, taking the routines still waiting with it.
struct Rig {
    // Creates the front end, so it must run before anything touches `ads`. The fakes already exist
    // by then and are shared with it, which lets a test change them before or after this call and
    // still affect the same objects. The order of `units` matters: with the defaults the first
    // load asked for is RV_H.
    void Build(std::vector<AdPlacementConfig> units = {kHigh, kNormal}, int extraLoadAttempts = 2) {
        auto record = std::make_shared<RewardedWaterfallConfig>();
        record->Ads = std::move(units);
        record->ExtraLoadAttempts = extraLoadAttempts;
        ads = std::make_unique<ads::PolicyBasedRewardedAds>(
            std::make_shared<ads::FullScreenRewardedAdProvider>(provider), std::make_shared<Handle>(record), blocker,
            std::make_shared<ads::RuntimeGameClock>(), connectivity, sdk::LoggerFactory::Create("Tests.RewardedAds"));
        // The listeners capture the rig's address, so a rig must stay where it is once built.
        ads->Events().AddAdShowFailed([this](const sdk::AdInfoPtr& info) { showFailed.push_back(info); });
        ads->Events().AddAdShown([this](const sdk::AdInfoPtr& info) { shown.push_back(info); });
        ads->Events().AddAdHidden([this](const sdk::AdInfoPtr& info) { hidden.push_back(info); });
        ads->Events().AddAdRewardEarned([this](const sdk::AdInfoPtr&, const sdk::AdRewardPtr& r) {
            rewards.push_back(r->Name() + " x" + std::to_string(r->Amount()));
        });
        ads->Events().AddAdAvailabilityChanged([this](const sdk::AdInfoPtr& info, bool available) {
            // An availability change can come with a null info, which is stored as "none". The
            // real time is kept with it so a test can check which tick raised the event.
            availability.push_back({info ? info->AdUnitId() : "none", available, world.Time().realtime});
        });
    }
    void FillAll() {
        // The predicate decides each load's outcome from the load's number and its unit. It can be
        // replaced in the middle of a test, and later loads then follow the new one.
        provider->fills = [](int, const std::string&) { return true; };
    }
    void FillOnly(const std::string& unit) {
        provider->fills = [unit](int, const std::string& u) { return u == unit; };
    }
    // Unknown is both the starting value and what an available ad leaves behind, so here it reads
    // as "nothing stands in the way". The boolean result is dropped because the table checks it
    // through the other overload.
    AdUnavailableReason Reason() {
        AdUnavailableReason reason = AdUnavailableReason::Unknown;
        ads->IsAdAvailable(reason);
        return reason;
    }
    // Flattens the "ad" trace records to their operation names in recorded order, so one
    // comparison covers both which steps happened and their sequence.
    std::vector<std::string> AdOps() {
        std::vector<std::string> ops;
        for (const auto& r : world.Trace().OfKind("ad")) ops.push_back(r["op"].get<std::string>());
        return ops;
    }

    struct Change {
        std::string unit;
        bool available;
        double at;
    };

    // Declared first so that the world is already running when the members below are constructed.
    eng::testing::World world;
    std::shared_ptr<adstest::ScriptedRewardedProvider> provider = std::make_shared<adstest::ScriptedRewardedProvider>();
    std::shared_ptr<adstest::FakeBlocker> blocker = std::make_shared<adstest::FakeBlocker>();
    std::shared_ptr<adstest::FakeConnectivity> connectivity = std::make_shared<adstest::FakeConnectivity>();
    // Null until Build has run.
    std::unique_ptr<ads::PolicyBasedRewardedAds> ads;
    std::vector<sdk::AdInfoPtr> showFailed, shown, hidden;
    std::vector<std::string> rewards;
    std::vector<Change> availability;
};

// Inheriting the rig lets the tests use its members by bare name. Build is still left to each
// test, since many script the provider first.
class PolicyBasedFullScreenAdsTest : public ::testing::Test, public Rig {};

// The first three rows each set up two obstacles at once, and the expected reason shows which one
// is checked first. The remaining rows have a single obstacle or none.
TEST(PolicyBasedFullScreenAdsTable, AvailabilityAnswersInOrderInitialisationPolicyLoadThenProvider) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> arrange;
        AdUnavailableReason reason;
    };
    const Case cases[] = {
        {"provider still initialising, policy refusing too",
         [](auto& t) {
             // Nothing completes this held initialisation, so it is still pending when the reason
             // is read, and it outranks the policy refusal set on the next line.
             t.provider->heldInitialize.emplace();
             t.blocker->canShow = false;
             t.ads->InitializeAsync();
         },
         AdUnavailableReason::ModuleNotInitialized},
        {"policy refusing wins over a load in progress",
         [](auto& t) {
             t.provider->loadSeconds = 5;
             t.blocker->canShow = false;
             t.ads->InitializeAsync();
         },
         AdUnavailableReason::RejectedByAdPolicy},
        {"policy refusing wins over nothing loaded",
         [](auto& t) {
             t.blocker->canShow = false;
             t.ads->InitializeAsync();
         },
         AdUnavailableReason::RejectedByAdPolicy},
        {"a load in progress",
         [](auto& t) {
             t.provider->loadSeconds = 5;
             t.ads->InitializeAsync();
         },
         AdUnavailableReason::AdLoading},
        {"every attempt failed", [](auto& t) { t.ads->InitializeAsync(); }, AdUnavailableReason::AdNotLoaded},
        {"loaded, the provider refuses",
         [](auto& t) {
             t.FillAll();
             t.provider->canShow = false;
             t.ads->InitializeAsync();
         },
         AdUnavailableReason::RejectedByAdProvider},
        {"loaded and showable",
         [](auto& t) {
             t.FillAll();
             t.ads->InitializeAsync();
         },
         AdUnavailableReason::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row keeps loaded units and policy settings from leaking into the next
        // one.
        Rig r;
        r.Build();
        c.arrange(r);
        // Four seconds is shorter than the scripted 5 s load, so those rows are still loading when
        // asked, yet long enough for the row without fills to use up its attempts.
        adstest::Advance(r.world, 4);
        EXPECT_EQ(r.Reason(), c.reason);
        // The two overloads must agree: only the row that leaves the reason at Unknown may count
        // as available.
        EXPECT_EQ(r.ads->IsAdAvailable(), c.reason == AdUnavailableReason::Unknown);
    }
}

TEST_F(PolicyBasedFullScreenAdsTest, AShowWithNothingLoadedFailsAtOnceWithThePlacementAndNoUnit) {
    provider->loadSeconds = 1;
    Build();
    ads->InitializeAsync();
    ads->ShowAd("Revive");  // while the first unit loads
    ASSERT_EQ(showFailed.size(), 1u) << "raised at once, not posted";
    // Long enough for all the one-second loads to end without a fill, so the second show fails
    // with AdNotLoaded where the first failed with AdLoading.
    adstest::Advance(world, 20);
    ads->ShowAd("EndLevel");
    ASSERT_EQ(showFailed.size(), 2u);
    // The info is never null on a failed show, so listeners can read the placement even though no
    // unit was involved.
    for (const auto& info : showFailed) EXPECT_EQ(info->AdUnitId(), "");
    EXPECT_EQ(showFailed[1]->PlacementName(), "EndLevel");
    EXPECT_TRUE(provider->shows.empty());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Ad show failed: AdLoading"), 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Ad show failed: AdNotLoaded"), 1);

    std::vector<std::string> analytics;
    // A record without a reason falls back to the default instead of throwing, which keeps three
    // fields in each line.
    for (const auto& r : world.Trace().OfKind("analytics"))
        analytics.push_back(r["event"].get<std::string>() + ":" + r.value("placement_name", "") + ":" +
                            r.value("reason", ""));
    EXPECT_EQ(analytics,
              (std::vector<std::string>{"user_tries_to_show_an_ad:Revive:", "ad_show_failed:Revive:AdLoading",
                                        "user_tries_to_show_an_ad:EndLevel:", "ad_show_failed:EndLevel:AdNotLoaded"}));
    // The running load has left no record yet, so the show request comes first. The size is
    // asserted before indexing because later operations may add more records.
    const auto records = world.Trace().OfKind("ad");
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0]["op"], "request");
    EXPECT_EQ(records[0]["format"], "rewarded");
    EXPECT_EQ(records[0]["placement"], "Revive");
    EXPECT_EQ(records[1]["op"], "showFailed");
    EXPECT_EQ(records[1]["reason"], "AdLoading");
}

// Being configured as high value is not enough: the flag must belong to the unit that is loaded,
// and the ad must also be available.
TEST(PolicyBasedFullScreenAdsTable, TheHighValueAnswerFollowsTheLoadedUnitOnly) {
    struct Case {
        const char* name;
        const char* fills;
        bool policyAllows;
        bool available;
        bool highValue;
    };
    const Case cases[] = {
        {"the high-value unit loaded", "RV_H", true, true, true},
        {"the normal unit loaded, the high-value one configured", "RV_B", true, true, false},
        {"the high-value unit loaded, the policy refusing", "RV_H", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.Build();
        r.FillOnly(c.fills);
        r.blocker->canShow = c.policyAllows;
        r.ads->InitializeAsync();
        adstest::Advance(r.world, 3);
        // This holds for the refusing row too. The show policy changes the answer, not the
        // loading, so a unit is held while both availability answers are false.
        ASSERT_TRUE(r.ads->LoadedAdConfig().has_value());
        EXPECT_EQ(r.ads->LoadedAdConfig()->AdUnitId, c.fills);
        EXPECT_EQ(r.ads->IsAdAvailable(), c.available);
        EXPECT_EQ(r.ads->IsHighValueAdAvailable(), c.highValue);
    }
}

TEST_F(PolicyBasedFullScreenAdsTest, AShowGoesToTheProviderAndItsEventsArriveOnTheNextPostedPhase) {
    Build();
    FillAll();
    ads->InitializeAsync();
    adstest::Advance(world, 1);
    // One load only: the first unit filled, so the run ended without asking for RV_B.
    ASSERT_EQ(provider->loads.size(), 1u);

    ads->ShowAd("Revive");
    ASSERT_EQ(provider->shows.size(), 1u);
    EXPECT_EQ(provider->shows[0].unit, "RV_H");
    EXPECT_EQ(provider->shows[0].placement, "Revive");
    EXPECT_FALSE(ads->LoadedAdConfig().has_value()) << "a show takes the loaded unit";
    EXPECT_TRUE(showFailed.empty());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Requesting ShowAd from the Ad Provider. Ad Id:RV_H"), 1);

    // The provider reports inside its own call: nothing of the layer may change there.
    provider->RaiseShown("RV_H", "Revive");
    provider->RaiseReward("RV_H", "coins", 3);
    provider->RaiseHidden("RV_H", "Revive");
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(hidden.empty());
    EXPECT_EQ(provider->loads.size(), 1u) << "the next run waits for the posted phase too";

    // A single frame delivers all three reports and also starts the next load.
    world.StepFrame(adstest::kFrame);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(rewards, std::vector<std::string>{"coins x3"});
    EXPECT_EQ(hidden.size(), 1u);
    ASSERT_EQ(provider->loads.size(), 2u) << "the hide starts the next run";
    EXPECT_EQ(provider->loads[1].unit, "RV_H");
    // The shown event leaves no entry of its own here, so "reward" follows "show" directly and
    // sits at index 4, which the lookup below relies on.
    EXPECT_EQ(AdOps(),
              (std::vector<std::string>{"load", "availability", "request", "show", "reward", "hidden", "load"}));
    const auto reward = world.Trace().OfKind("ad")[4];
    EXPECT_EQ(reward["reward"], "coins");
    EXPECT_EQ(reward["amount"], 3);
}

// Availability is compared once per second and reported only when it differs from the last report,
// so a change is seen at the following tick and not at the moment it happens.
TEST_F(PolicyBasedFullScreenAdsTest, TheOneSecondTickReportsAvailabilityAfterALoadAShowAndAPolicyChange) {
    provider->loadSeconds = 0.5;
    Build();
    FillAll();
    ads->InitializeAsync();
    const double t0 = world.Time().realtime;
    adstest::Advance(world, 2.5);
    ASSERT_EQ(availability.size(), 1u);
    EXPECT_EQ(availability[0].unit, "RV_H");
    EXPECT_TRUE(availability[0].available);
    // The load ends at 0.5 s, between ticks, so the event comes at 1.0 s.
    EXPECT_NEAR(availability[0].at - t0, 1.0, 1e-6) << "the first tick after the load";

    ads->ShowAd("Revive");
    provider->RaiseShown("RV_H", "Revive");
    adstest::Advance(world, 1);
    ASSERT_EQ(availability.size(), 2u);
    EXPECT_EQ(availability[1].unit, "none") << "the shown ad is cleared from the relay";
    EXPECT_FALSE(availability[1].available);

    provider->RaiseHidden("RV_H", "Revive");
    // Two seconds cover the posted hide, the 0.5 s reload and the tick after it.
    adstest::Advance(world, 2);
    ASSERT_EQ(availability.size(), 3u);
    EXPECT_TRUE(availability[2].available);
    EXPECT_EQ(availability[2].unit, "RV_H");

    blocker->canShow = false;
    adstest::Advance(world, 1);
    ASSERT_EQ(availability.size(), 4u);
    EXPECT_FALSE(availability[3].available);
    // A policy refusal leaves the unit loaded, so this event still names it, unlike the one after
    // a show.
    EXPECT_EQ(availability[3].unit, "RV_H");
    adstest::Advance(world, 3);
    EXPECT_EQ(availability.size(), 4u) << "no change, no event";
    EXPECT_EQ(world.Trace().OfKind("ad").back()["op"], "availability");
}

TEST_F(PolicyBasedFullScreenAdsTest, PreloadingWaitsForThePreloadPolicyAndTheInternet) {
    Build();
    blocker->canPreload = false;
    connectivity->reachable = false;
    ads->InitializeAsync();
    adstest::Advance(world, 3);
    // Opening only the policy gate must not be enough: three more seconds offline still give no
    // load.
    blocker->canPreload = true;
    adstest::Advance(world, 3);
    EXPECT_TRUE(provider->loads.empty());
    const double online = world.Time().realtime;
    connectivity->reachable = true;
    // Slightly over one second, because the wait may notice the connection up to a second after it
    // returns.
    adstest::Advance(world, 1.01);
    ASSERT_FALSE(provider->loads.empty());
    EXPECT_LE(provider->loads[0].at - online, 1.0);
}

// A no-fill streak spends the waterfall; a later show request starts a new run, at most once per 30 s.
TEST_F(PolicyBasedFullScreenAdsTest, AShowRequestRevivesASpentWaterfallAtMostEveryThirtySeconds) {
    Build();
    ads->InitializeAsync();
    adstest::Advance(world, 5);
    // With nothing filling, the run stops by itself after twelve loads and three failed waterfall
    // attempts.
    ASSERT_EQ(provider->loads.size(), 12u);
    ASSERT_EQ(ads->Waterfall().FailedWaterfallAttempts(), 3);

    ads->ShowAd("EndLevel");
    EXPECT_EQ(showFailed.size(), 1u) << "the request itself still fails";
    adstest::Advance(world, 5);
    EXPECT_EQ(provider->loads.size(), 24u) << "a whole new run";

    ads->ShowAd("EndLevel");
    // Counting from the request that revived the waterfall, the ignored ones come at 5 s and 25 s,
    // and the next at 31 s. That last one works, so ignored requests do not restart the 30 s:
    // measured from 5 s, only 26 s would have passed.
    adstest::Advance(world, 20);
    ads->ShowAd("EndLevel");
    adstest::Advance(world, 6);
    EXPECT_EQ(provider->loads.size(), 24u) << "not again within 30 s";

    // Set before the request so that the revived run passes over RV_H and ends on the normal unit.
    FillOnly("RV_B");
    ads->ShowAd("EndLevel");
    adstest::Advance(world, 1);
    ASSERT_TRUE(ads->LoadedAdConfig().has_value());
    EXPECT_EQ(ads->LoadedAdConfig()->AdUnitId, "RV_B");
    EXPECT_TRUE(ads->IsAdAvailable());
}

// A show failure and a hide start two runs; the one that ends later with nothing keeps the other's unit.
TEST_F(PolicyBasedFullScreenAdsTest, AnOverlappingRunThatFindsNothingKeepsTheLoadedUnit) {
    provider->loadSeconds = 0.5;
    // No extra attempts, which keeps both runs short enough to overlap in a predictable way.
    Build({kHigh, kNormal}, 0);
    FillAll();
    ads->InitializeAsync();
    adstest::Advance(world, 1);
    ads->ShowAd("Revive");
    ASSERT_FALSE(ads->LoadedAdConfig().has_value());

    const int before = static_cast<int>(provider->loads.size());
    // Loads are numbered from one. One has been made so far, so only number 2 fills: the first
    // load of the run that the show failure starts.
    provider->fills = [before](int n, const std::string&) { return n == before + 1; };
    provider->RaiseShowFailed("RV_H");
    // The frame between the two reports starts the failure's run first, so that load 2 belongs to
    // it and the hide's run gets the failing ones.
    world.StepFrame(adstest::kFrame);
    provider->RaiseHidden("RV_H");
    adstest::Advance(world, 1);
    ASSERT_TRUE(ads->LoadedAdConfig().has_value()) << "the first run found a unit";
    EXPECT_TRUE(ads->Waterfall().IsInProgress()) << "the second still runs";
    // Lets the second run finish empty-handed. Its end must not clear the unit the first run
    // stored.
    adstest::Advance(world, 5);
    EXPECT_FALSE(ads->Waterfall().IsInProgress());
    ASSERT_TRUE(ads->LoadedAdConfig().has_value());
    EXPECT_EQ(ads->LoadedAdConfig()->AdUnitId, "RV_H");
}

}  // namespace
