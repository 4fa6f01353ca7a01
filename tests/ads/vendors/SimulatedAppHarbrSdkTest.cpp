/*
 * Tests a simulated ad quality service that watches the loads of a simulated mediation SDK and
 * gives scripted verdicts on them. The fixture builds both from the same script and writes the
 * service's events into one list of texts. Tests watch units, start loads through the mediation
 * SDK, step the virtual clock and then compare the list and the ad states.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/vendors/SimulatedAppHarbrSdk.h"
#include "ads/vendors/SimulatedMaxSdk.h"
#include "ads/vendors/VendorTestSupport.h"

namespace {

using ads::vendors::AppHarbrAdState;
using ads::vendors::AppHarbrIncident;
using ads::vendors::SimulatedAppHarbrSdk;
using ads::vendors::SimulatedMaxSdk;
using vendortest::kStep;
using vendortest::Script;

class SimulatedAppHarbrSdkTest : public ::testing::Test {
protected:
    // Must come before Start or any use of the two SDKs. It may be called again, which replaces
    // both of them but leaves heard as it was.
    void Use(std::string_view scriptText) {
        auto script = Script(scriptText);
        max = std::make_shared<SimulatedMaxSdk>(script);
        sdk = std::make_unique<SimulatedAppHarbrSdk>(script, max);
        sdk->InitializationCompleted.Add([this](const std::optional<std::string>& error) {
            // An empty optional means that initialisation succeeded.
            heard.push_back(error ? "InitFailed " + *error : "Initialized");
        });
        sdk->AdAnalyzed.Add([this](const AppHarbrIncident& i) { heard.push_back("Analyzed " + i.AdUnitId); });
        sdk->AdBlocked.Add([this](const AppHarbrIncident& i) { heard.push_back("Blocked " + i.AdUnitId); });
    }
    // Steps far enough for an unscripted initialisation to finish, then clears the list so that
    // tests see verdicts without the leading Initialized entry.
    void Start() {
        sdk->Initialize(ads::vendors::AppHarbrAdSdk::Max, {"android-key", "", false});
        Step(0.25);
        heard.clear();
    }
    void Step(double seconds) { world.StepSeconds(seconds, kStep); }

    // Declared first and so destroyed last: the clock outlives the SDKs that run on it.
    eng::testing::World world;
    std::shared_ptr<SimulatedMaxSdk> max;
    std::unique_ptr<SimulatedAppHarbrSdk> sdk;
    std::vector<std::string> heard;
};

TEST_F(SimulatedAppHarbrSdkTest, InitializationCompletesAsScripted) {
    struct Case {
        const char* script;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {R"({})", {"Initialized"}},
        {R"({"adQuality": {"initializeSeconds": 1, "initializeError": "bad key"}})", {"InitFailed bad key"}},
        {R"({"adQuality": {"initializeSeconds": "never"}})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Use keeps the earlier entries, so they are cleared here for each case.
        heard.clear();
        Use(c.script);
        sdk->Initialize(ads::vendors::AppHarbrAdSdk::Max, {"android-key", "", true});
        EXPECT_TRUE(heard.empty()) << "completed inside the call";
        Step(2);
        EXPECT_EQ(heard, c.expected);
    }
    // Reads the service of the last case, as each call to Use replaced the one before. The log
    // tells that a key was given without holding its text.
    EXPECT_EQ(sdk->CallLog().Calls().front().args["hasAndroidKey"], true) << "keys are never recorded";
}

TEST_F(SimulatedAppHarbrSdkTest, EachLoadOfAWatchedUnitGetsTheNextVerdictAfterItsLatency) {
    Use(R"({"mediation": {"defaults": {"latencySeconds": 0.25}},
            "adQuality": {"defaults": {"latencySeconds": 0.5},
                          "units": {"I": {"verdicts": ["analyzed", "blocked", "never", "analyzed"]}}}})");
    Start();
    max->LoadInterstitial("U");  // not watched: no verdict
    sdk->WatchInterstitial("I");
    // Each round adds two entries: the verdicts heard so far at 0.5 s, then the unit's state at 1
    // s. A load ends at 0.25 s and its verdict follows at 0.75 s, between the two readings. In the
    // third round no verdict comes, so the count stays at 2 and the blocked state 2 remains until
    // the fourth round's verdict sets it to 1.
    std::vector<std::string> states;
    for (int i = 0; i < 4; ++i) {
        max->LoadInterstitial("I");
        Step(0.5);
        states.push_back(std::to_string(heard.size()));
        Step(0.5);
        states.push_back(std::to_string(static_cast<int>(sdk->GetInterstitialAdState("I"))));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"Analyzed I", "Blocked I", "Analyzed I"}));
    // The verdict comes 0.5 s after the load ends, and the state at show follows the latest verdict.
    EXPECT_EQ(states, (std::vector<std::string>{"0", "1", "1", "2", "2", "2", "2", "1"}));
}

TEST_F(SimulatedAppHarbrSdkTest, AnUnwatchedBannerAndAServiceNotStartedJudgeNothing) {
    Use(R"({"mediation": {"defaults": {"latencySeconds": 0.25, "refreshSeconds": 0}},
            "adQuality": {"units": {"R": {"stateAtShow": "Reported"}}}})");
    // The unit is watched and loaded before Initialize has been called, and that load brings no
    // verdict.
    sdk->WatchRewarded("R");
    max->LoadRewardedAd("R");
    Step(1);
    EXPECT_TRUE(heard.empty()) << "not started";

    Start();
    sdk->WatchBanner("B", "BottomCenter");
    // Watching ends before the banner is created, so its first load goes unjudged.
    sdk->UnwatchBanner("B");
    max->CreateBanner("B", ads::vendors::MaxBannerPosition::BottomCenter);
    Step(1);
    EXPECT_TRUE(heard.empty()) << "unwatched";
    EXPECT_EQ(sdk->GetRewardedAdState("R"), AppHarbrAdState::Reported) << "the script fixes the state at show";

    sdk->WatchBanner("B", "BottomCenter");
    max->DestroyBanner("B");
    // Creating the banner again starts a new load, this time with the unit watched. The script
    // names no verdict for it, and the default is analyzed.
    max->CreateBanner("B", ads::vendors::MaxBannerPosition::BottomCenter);
    Step(1);
    EXPECT_EQ(heard, std::vector<std::string>{"Analyzed B"});
}

}  // namespace
