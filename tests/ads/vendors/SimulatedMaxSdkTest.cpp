/*
 * Drives a scripted ad mediation simulator through a frame-stepped world and checks which
 * callbacks arrive, in what order and after how much time. A test hands JSON text to Use, which
 * builds the simulator and subscribes an event recorder to it; the test then calls the service,
 * steps the clock and compares the recorded strings. The recorder is shared by all simulators a
 * test builds, so loops clear its list before relying on it. Answers need stepped frames, so a
 * check made right after a call expects silence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/vendors/SimulatedAmazonSdk.h"
#include "ads/vendors/SimulatedAppHarbrSdk.h"
#include "ads/vendors/SimulatedMaxSdk.h"
#include "ads/vendors/VendorTestSupport.h"
#include "ads/vendors/Vendors.h"
#include "eng/trace/Trace.h"

namespace {

using ads::vendors::MaxAdInfo;
using ads::vendors::MaxBannerPosition;
using ads::vendors::MaxErrorInfo;
using ads::vendors::MaxReward;
using ads::vendors::SimulatedMaxSdk;
using vendortest::kStep;
using vendortest::Script;

// Every full-screen and banner callback of the service, written down as "<event> <unit>" in arrival order.
struct Heard {
    // Grows until a test clears it; following another service does not reset it.
    std::vector<std::string> events;

    void Follow(ads::vendors::IMaxSdk& sdk) {
        // Both full-screen formats share one callback type, so this lambda wires either and only
        // the prefix tells them apart: a rewarded load of unit R is stored as "RV.Loaded R".
        auto fullScreen = [this](ads::vendors::MaxFullScreenCallbacks& c, const std::string& prefix) {
            c.Loaded.Add([this, prefix](const std::string& id, const MaxAdInfo&) { Add(prefix + "Loaded", id); });
            c.LoadFailed.Add(
                [this, prefix](const std::string& id, const MaxErrorInfo&) { Add(prefix + "LoadFailed", id); });
            c.Displayed.Add([this, prefix](const std::string& id, const MaxAdInfo&) { Add(prefix + "Displayed", id); });
            c.DisplayFailed.Add([this, prefix](const std::string& id, const MaxErrorInfo&, const MaxAdInfo&) {
                Add(prefix + "DisplayFailed", id);
            });
            c.Hidden.Add([this, prefix](const std::string& id, const MaxAdInfo&) { Add(prefix + "Hidden", id); });
            c.RevenuePaid.Add([this, prefix](const std::string& id, const MaxAdInfo&) { Add(prefix + "Revenue", id); });
            c.Clicked.Add([this, prefix](const std::string& id, const MaxAdInfo&) { Add(prefix + "Clicked", id); });
            // Wired for interstitials too, so a reward raised by one would appear as "IS.Reward"
            // and break the exact list comparisons.
            c.RewardReceived.Add([this, prefix](const std::string& id, const MaxReward&, const MaxAdInfo&) {
                Add(prefix + "Reward", id);
            });
        };
        fullScreen(sdk.Interstitial, "IS.");
        fullScreen(sdk.Rewarded, "RV.");
        // Only load results are recorded for banners, so a refresh shows up as one more
        // "BN.Loaded".
        sdk.Banner.Loaded.Add([this](const std::string& id, const MaxAdInfo&) { Add("BN.Loaded", id); });
        sdk.Banner.LoadFailed.Add([this](const std::string& id, const MaxErrorInfo&) { Add("BN.LoadFailed", id); });
        // Initialization belongs to no unit; the empty id makes Add store the bare name without a
        // trailing space.
        sdk.SdkInitialized.Add([this](const ads::vendors::MaxSdkConfiguration&) { Add("SdkInitialized", ""); });
    }
    void Add(const std::string& what, const std::string& id) { events.push_back(id.empty() ? what : what + " " + id); }
};

class SimulatedMaxSdkTest : public ::testing::Test {
protected:
    // Replaces the simulator and subscribes before the test can call it, so no event is missed.
    // Events heard from an earlier simulator stay in the list.
    void Use(std::string_view scriptText) {
        sdk = std::make_unique<SimulatedMaxSdk>(Script(scriptText));
        heard.Follow(*sdk);
    }
    // Frames are a quarter second and the latencies scripted here are multiples of that, so an
    // answer due at 0.75 s falls on a frame edge.
    void Step(double seconds) { world.StepSeconds(seconds, kStep); }

    // Declared before the simulator, so the world is built first and destroyed last.
    eng::testing::World world;
    std::unique_ptr<SimulatedMaxSdk> sdk;
    Heard heard;
};

// The wait is split around the due time. With a latency of 1.5 s, 1.25 s must pass in silence, and
// the next step of 0.26 s must bring the answer. The zero latency case shows that even an
// immediate answer waits for a frame.
TEST_F(SimulatedMaxSdkTest, LoadsAnswerAsScriptedAfterTheirLatencyNeverInsideTheCall) {
    struct Case {
        // A complete JSON value with its own quotes, spliced into the script text as it stands.
        const char* loads;
        double latency;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"\"fill\"", 1.5, {"IS.Loaded U"}},
        {"\"noFill\"", 0.75, {"IS.LoadFailed U"}},
        {"\"never\"", 1.0, {}},
        {"\"fill\"", 0.0, {"IS.Loaded U"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loads) + " after " + std::to_string(c.latency));
        heard.events.clear();
        Use(std::string(R"({"mediation": {"defaults": {"loads": )") + c.loads + R"(, "latencySeconds": )" +
            std::to_string(c.latency) + "}}}");
        sdk->LoadInterstitial("U");
        EXPECT_TRUE(heard.events.empty()) << "answered inside the call";
        // With no latency there is no earlier moment to check, and the step would be negative: 0 -
        // 0.25.
        if (c.latency > 0) {
            Step(c.latency - kStep);
            EXPECT_TRUE(heard.events.empty()) << "answered before the latency";
        }
        Step(kStep + 0.01);
        Step(5);  // nothing more comes later
        EXPECT_EQ(heard.events, c.expected);
        // Only a fill leaves an ad ready. The failed and unanswered cases expect another list, so
        // the right side is false for them.
        EXPECT_EQ(sdk->IsInterstitialReady("U"), c.expected == std::vector<std::string>{"IS.Loaded U"});
    }
}

// Unit A walks its list and then stays on the last entry, so rounds three to five fill. B starts
// over after two entries and alternates. C is not listed and fills by default. A and B set only
// their loads and take the 0.25 s latency from the defaults.
TEST_F(SimulatedMaxSdkTest, SequencesRepeatTheirLastStepOrCycleAndUnitsOverrideTheDefaults) {
    Use(R"({"mediation": {"defaults": {"latencySeconds": 0.25},
            "units": {"A": {"loads": ["noFill", "noFill", "fill"]},
                      "B": {"loads": {"cycle": ["noFill", "fill"]}}}}})");
    std::vector<std::string> a, b, other;
    for (int i = 0; i < 5; ++i) {
        heard.events.clear();
        // All three requests go out in the same frame with equal latency and are answered in
        // request order, so the position in the list identifies the unit.
        sdk->LoadRewardedAd("A");
        sdk->LoadInterstitial("B");
        sdk->LoadInterstitial("C");
        Step(0.5);
        // Stops the test before the fixed indexes below could read past a short list.
        ASSERT_EQ(heard.events.size(), 3u);
        a.push_back(heard.events[0]);
        b.push_back(heard.events[1]);
        other.push_back(heard.events[2]);
    }
    EXPECT_EQ(a, (std::vector<std::string>{"RV.LoadFailed A", "RV.LoadFailed A", "RV.Loaded A", "RV.Loaded A",
                                           "RV.Loaded A"}));
    EXPECT_EQ(b, (std::vector<std::string>{"IS.LoadFailed B", "IS.Loaded B", "IS.LoadFailed B", "IS.Loaded B",
                                           "IS.LoadFailed B"}));
    EXPECT_EQ(other, std::vector<std::string>(5, "IS.Loaded C"));
}

// The scripted ad lasts 4 s. One second in, only the display and the revenue may have arrived; at
// five seconds the reward and the hiding must have followed, in the order the script names.
TEST_F(SimulatedMaxSdkTest, ARewardedShowRunsOnRealTimeInTheScriptedOrder) {
    struct Case {
        const char* shows;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"rewardThenHidden", {"RV.Displayed R", "RV.Revenue R", "RV.Reward R", "RV.Hidden R"}},
        {"hiddenThenReward", {"RV.Displayed R", "RV.Revenue R", "RV.Hidden R", "RV.Reward R"}},
        {"displayFailed", {"RV.DisplayFailed R"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        Use(std::string(R"({"mediation": {"defaults": {"latencySeconds": 0.25, "durationSeconds": 4, "shows": ")") +
            c.shows + "\"}}}");
        // The load completes at normal speed; game time is stopped only for the show.
        sdk->LoadRewardedAd("R");
        Step(0.5);
        ASSERT_TRUE(sdk->IsRewardedAdReady("R"));
        heard.events.clear();
        // A rewarded video pauses the game: the ad's own clock must not stop with it.
        world.Time().SetTimeScale(0);
        sdk->ShowRewardedAd("R", "Revive", "{}");
        EXPECT_TRUE(heard.events.empty()) << "answered inside the call";
        EXPECT_FALSE(sdk->IsRewardedAdReady("R")) << "a shown ad is used up";
        Step(1);
        // The failing case has a single event, so it has no opening pair to compare.
        if (c.expected.size() > 1) {
            EXPECT_EQ(heard.events, (std::vector<std::string>{c.expected[0], c.expected[1]})) << "ended early";
        }
        // Brings the total to 5 s, past the 4 s the ad runs.
        Step(4);
        EXPECT_EQ(heard.events, c.expected);
        // The cases share one world, so the next load would otherwise begin with game time still
        // stopped.
        world.Time().SetTimeScale(1);
    }
}

TEST_F(SimulatedMaxSdkTest, ShowingWithoutALoadedAdFailsToDisplayAndAnInterstitialHasNoReward) {
    Use(R"({"mediation": {"defaults": {"latencySeconds": 0.25, "durationSeconds": 1, "click": true}}})");
    // Nothing has been loaded yet, so the only event may be a display failure, heard by the end of
    // one frame.
    sdk->ShowInterstitial("I", "EndLevel", "{}");
    Step(0.25);
    EXPECT_EQ(heard.events, std::vector<std::string>{"IS.DisplayFailed I"});

    heard.events.clear();
    sdk->LoadInterstitial("I");
    Step(0.5);
    sdk->ShowInterstitial("I", "EndLevel", "{}");
    Step(2);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"IS.Loaded I", "IS.Displayed I", "IS.Revenue I", "IS.Clicked I",
                                                      "IS.Hidden I"}));
    // The earlier failed show must leave no hidden entry, hence exactly one. The placement given
    // to the show call has to travel through to this last callback, while the network name is a
    // default the script does not set.
    const auto hidden = sdk->CallLog().Named("OnInterstitialHiddenEvent");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0].args["placement"], "EndLevel");
    EXPECT_EQ(hidden[0].args["network"], "SimNetwork");

    // A second full-screen ad while one is on screen fails and leaves the first to end as usual.
    sdk->LoadInterstitial("I");
    sdk->LoadRewardedAd("R");
    Step(0.5);
    heard.events.clear();
    sdk->ShowInterstitial("I", "EndLevel", "{}");
    // Puts the interstitial a quarter second into its 1 s run, so the rejected rewarded ad lands
    // between the revenue and the click in the expected list.
    Step(0.25);
    sdk->ShowRewardedAd("R", "Revive", "{}");
    Step(2);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"IS.Displayed I", "IS.Revenue I", "RV.DisplayFailed R",
                                                      "IS.Clicked I", "IS.Hidden I"}));
}

TEST_F(SimulatedMaxSdkTest, SdkInitializedComesAfterTheScriptedDelayOrNever) {
    struct Case {
        const char* initialize;
        // When to look: 0.25 s is one frame for a zero delay, 0.75 s is one frame past the 0.5 s
        // delay, and 60 s of silence stands in for never.
        double by;
        bool expected;
    };
    for (const Case& c : {Case{"0", 0.25, true}, Case{"0.5", 0.75, true}, Case{"\"never\"", 60, false}}) {
        SCOPED_TRACE(c.initialize);
        heard.events.clear();
        Use(std::string(R"({"mediation": {"initializeSeconds": )") + c.initialize + "}}");
        sdk->InitializeSdk({"IS_Default_01"});
        EXPECT_TRUE(heard.events.empty());
        Step(c.by);
        EXPECT_EQ(heard.events == std::vector<std::string>{"SdkInitialized"}, c.expected);
    }
}

TEST_F(SimulatedMaxSdkTest, ABannerLoadsAFrameAfterCreationSoTheParametersSetRightAfterApply) {
    Use(R"({"mediation": {"defaults": {"latencySeconds": 0.5, "refreshSeconds": 0}}})");
    // The bid comes before the banner exists.
    auto bid = std::make_shared<const ads::vendors::AmazonAdResponse>("slot", 0.02);
    // The value is kept under the unit id, not in a banner, so it can be set first and must still
    // be there after the load.
    sdk->SetBannerLocalExtraParameter("B", "amazon_ad_response", bid);
    sdk->CreateBanner("B", MaxBannerPosition::BottomCenter);
    sdk->SetBannerExtraParameter("B", "adaptive_banner", "true");
    sdk->SetBannerPlacement("B", std::nullopt);
    Step(1);
    EXPECT_EQ(heard.events, std::vector<std::string>{"BN.Loaded B"});
    // Compares pointers: the very object handed in has to come back, not an equal copy.
    EXPECT_EQ(sdk->LocalExtraParameter("B", "amazon_ad_response"), bid);
    EXPECT_EQ(sdk->ExtraParameter("B", "adaptive_banner"), "true");
    // Other logged calls, such as the placement, are filtered out. The loaded callback coming last
    // shows that the parameter set after CreateBanner was in place before the load finished.
    const auto order = vendortest::CallsAmong(sdk->CallLog(), {"SetBannerLocalExtraParameter", "CreateBanner",
                                                               "SetBannerExtraParameter", "OnBannerLoadedEvent"});
    EXPECT_EQ(order, (std::vector<std::string>{"SetBannerLocalExtraParameter", "CreateBanner",
                                               "SetBannerExtraParameter", "OnBannerLoadedEvent"}));

    heard.events.clear();
    sdk->DestroyBanner("B");
    EXPECT_FALSE(sdk->IsBannerCreated("B"));
    // Created and destroyed with no frame in between. The 2 s that follow are well past the 0.5 s
    // latency, so a load that survived would be heard.
    sdk->CreateBanner("B", MaxBannerPosition::TopCenter);
    sdk->DestroyBanner("B");  // before its load starts: that load is dropped
    Step(2);
    EXPECT_TRUE(heard.events.empty());
}

// The first load is over within the first second. A 10 s period and another 0.5 s load then fit
// inside the 11.5 s stepped so far, which gives the second event.
TEST_F(SimulatedMaxSdkTest, ABannerRefreshesOnlyWhileShownWithAutoRefreshOn) {
    Use(R"({"mediation": {"defaults": {"latencySeconds": 0.5, "refreshSeconds": 10}}})");
    sdk->CreateBanner("B", MaxBannerPosition::BottomCenter);
    Step(1);
    sdk->ShowBanner("B");
    Step(10.5);  // the refresh period runs from the end of the load
    EXPECT_EQ(heard.events, (std::vector<std::string>{"BN.Loaded B", "BN.Loaded B"})) << "a shown banner refreshes";

    // Three refresh periods pass while hidden, yet showing the banner again brings one load, not
    // three.
    sdk->HideBanner("B");
    Step(30);
    EXPECT_EQ(heard.events.size(), 2u) << "a hidden banner waits";
    sdk->ShowBanner("B");
    Step(1);
    EXPECT_EQ(heard.events.size(), 3u) << "the refresh that fell due comes when it is seen again";

    sdk->StopBannerAutoRefresh("B");
    Step(30);
    EXPECT_EQ(heard.events.size(), 3u);
    // The overdue refresh comes within a second of switching back on; a fresh 10 s period is not
    // waited for.
    sdk->StartBannerAutoRefresh("B");
    Step(1);
    EXPECT_EQ(heard.events.size(), 4u);
}

TEST_F(SimulatedMaxSdkTest, BannerLayoutIsInDpCentredAndGivesTheProvidersPixelRect) {
    Use(R"({"mediation": {}})");
    EXPECT_EQ(sdk->GetScreenDensity(), 2.0f);
    // A missing banner gives a rectangle with no area, not an error.
    const auto none = sdk->GetBannerLayout("B");
    EXPECT_EQ(none.width * none.height, 0) << "no banner, no layout";

    struct Case {
        MaxBannerPosition position;
        // Measured in dp from the top edge. The bottom position is half the 1920 pixel height less
        // the banner: 960 - 50 = 910.
        float y;
        float pixelY;  // from the bottom, as the banner front end turns it
    };
    for (const Case& c : {Case{MaxBannerPosition::TopCenter, 0, 1820}, Case{MaxBannerPosition::BottomCenter, 910, 0}}) {
        // The second pass creates the same id again without destroying it, and the layout must
        // follow the new position. No frame is stepped, so the layout does not depend on a
        // finished load.
        sdk->CreateBanner("B", c.position);
        const auto rect = sdk->GetBannerLayout("B");
        const float d = sdk->GetScreenDensity();
        EXPECT_EQ(rect.x, 110);  // (1080 / 2 - 320) / 2
        EXPECT_EQ(rect.y, c.y);
        EXPECT_EQ(rect.width, 320);
        EXPECT_EQ(rect.height, 50);
        // Turns the top-based dp value into pixels from the bottom: 1920 - 0 - 100 = 1820 at the
        // top, and 1920 - 1820 - 100 = 0 at the bottom.
        EXPECT_EQ(std::nearbyint(1920 - rect.y * d - rect.height * d), c.pixelY);
        EXPECT_EQ(std::nearbyint(rect.width * d), 640);
        EXPECT_EQ(std::nearbyint(rect.height * d), 100);
    }
    sdk->UpdateBannerPosition("B", MaxBannerPosition::TopCenter);
    EXPECT_EQ(sdk->GetBannerLayout("B").y, 0);
}

TEST_F(SimulatedMaxSdkTest, EveryCallAndCallbackIsTracedButRepeatedQuestionsOnlyWhenTheAnswerChanges) {
    Use(R"({"mediation": {"defaults": {"latencySeconds": 0.25}}})");
    sdk->SetExtraParameter("disable_b2b_ad_unit_ids", "A,B");
    sdk->SetInterstitialExtraParameter("A", "disable_auto_retries", "true");
    sdk->LoadInterstitial("A");
    // Ten questions leave two log entries: the first answer, not ready, and the first one after
    // the load completes.
    for (int i = 0; i < 10; ++i) {
        sdk->IsInterstitialReady("A");
        Step(0.25);
    }
    const auto traced = world.Trace().OfKind("vendor");
    const auto& calls = sdk->CallLog().Calls();
    // Equal sizes are required first, because the loop indexes both lists together.
    ASSERT_EQ(traced.size(), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(traced[i]["vendor"], "mediation");
        EXPECT_EQ(traced[i]["call"], calls[i].call);
        EXPECT_EQ(traced[i]["args"], calls[i].args);
    }
    EXPECT_EQ(sdk->CallLog().Names(),
              (std::vector<std::string>{"SetExtraParameter", "SetInterstitialExtraParameter", "LoadInterstitial",
                                        "IsInterstitialReady", "OnInterstitialLoadedEvent", "IsInterstitialReady"}));
    EXPECT_EQ(calls[2].args, (nlohmann::ordered_json{{"adUnitId", "A"}}));
    EXPECT_EQ(calls[5].args["ready"], true);
    // Entry 4 is the loaded callback, stamped with the scripted latency. Exact equality works
    // because 0.25 has an exact binary form.
    EXPECT_EQ(calls[4].time, 0.25);
}

// Uses its own world without the fixture, since the subject is what a new world provides by
// itself.
TEST(SimulatedMaxSdkInstall, TheWorldsVendorsAreSimulatedUntilATestInstallsOthers) {
    eng::testing::World world;
    // The cast gives null if the accessor returns any other implementation.
    auto* simulated = dynamic_cast<SimulatedMaxSdk*>(&ads::vendors::Max());
    ASSERT_NE(simulated, nullptr);
    EXPECT_EQ(&ads::vendors::Max(), simulated) << "one per world";
    EXPECT_NE(dynamic_cast<ads::vendors::SimulatedAppHarbrSdk*>(&ads::vendors::AppHarbr()), nullptr);
    EXPECT_NE(dynamic_cast<ads::vendors::SimulatedAmazonSdk*>(&ads::vendors::Amazon()), nullptr);

    auto mine = std::make_shared<SimulatedMaxSdk>(Script("{}"));
    ads::vendors::Install(mine);
    EXPECT_EQ(&ads::vendors::Max(), mine.get());
}

}  // namespace
