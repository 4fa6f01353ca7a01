/*
 * Runs the autopilot against the dummy ad providers and checks that it answers a page or prompt
 * after a plausible reading time. The provider callbacks write to one event list: its first entry
 * marks the moment the autopilot acted, and the whole list shows by its effects which answer it
 * chose. Each frame steps the world first and the autopilot second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/dummy/DummyAdProviders.h"
#include "ads/dummy/LoadAdPrompt.h"
#include "app/Autopilot.h"
#include "eng/testing/TestWorld.h"
#include "sdk/config/Config.h"

namespace app {
namespace {

constexpr float kDt = 1.0f / 60;

// Turns the load prompt on and makes a load last 30 s. The test watches for 4 s at most, so a
// "loaded" event there comes from answering the prompt, not from the load running out.
class PromptCatalog final : public sdk::configuration::ICatalogProvider {
public:
    std::optional<std::string> GetCatalog() override {
        return std::string(R"({"sdk-ads-dummy": {"ShowAdPrompts": true, "RewardedLoadDurationInSeconds": 30}})");
    }
};

// A dummy page or prompt in view: the autopilot reads it, then ends it as a player who wants the game to go on.
TEST(AutopilotDummyAds, AnswersEachDummyAdAfterReadingIt) {
    enum class What { RewardedPage, InterstitialPage, LoadPrompt };
    struct Case {
        const char* label;
        What what;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"rewarded page", What::RewardedPage, {"reward coins 1", "hidden"}},
        {"interstitial page", What::InterstitialPage, {"hidden"}},
        {"load prompt", What::LoadPrompt, {"loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::testing::World world;
        ads::dummy::RegisterDummyAdsConfigs();
        // Config is reached through static calls and is not tied to a case's world; clearing it
        // before and after keeps the prompt catalog out of the page cases.
        sdk::configuration::Config::Deinitialize();
        if (c.what == What::LoadPrompt) {
            auto started = sdk::configuration::Config::Initialize(std::make_shared<PromptCatalog>(), {});
            for (int i = 0; i < 10 && !started.IsCompleted(); ++i) world.StepFrame(kDt);
        }
        Autopilot autopilot(7);
        // Declared before the providers, whose callbacks hold a reference to it.
        std::vector<std::string> events;
        ads::dummy::DummyRewardedAdProvider rewarded;
        ads::dummy::DummyInterstitialAdProvider interstitial;
        rewarded.AddAdRewardEarned([&](const sdk::AdInfoPtr&, const sdk::AdRewardPtr& r) {
            events.push_back("reward " + r->Name() + " " + std::to_string(r->Amount()));
        });
        rewarded.AddAdHidden([&](const sdk::AdInfoPtr&) { events.push_back("hidden"); });
        rewarded.AddAdLoaded([&](const sdk::AdInfoPtr&) { events.push_back("loaded"); });
        interstitial.AddAdHidden([&](const sdk::AdInfoPtr&) { events.push_back("hidden"); });

        if (c.what == What::LoadPrompt) {
            rewarded.LoadAdAsync("RV_Default_01");
        } else {
            auto a = rewarded.LoadAdAsync("RV_Default_01");
            auto b = interstitial.LoadAdAsync("IS_Default_01");
            // Up to 4 s of frames for both loads. The autopilot is not stepped here, so it first
            // looks once the page is up.
            for (int i = 0; i < 240; ++i) world.StepFrame(kDt);
            ASSERT_TRUE(a.IsCompleted() && b.IsCompleted());
            // Drops the "loaded" events, which would otherwise count as an answer in the first
            // frame.
            events.clear();
            if (c.what == What::RewardedPage)
                rewarded.ShowAd("RV_Default_01", "MultiplyX3");
            else
                interstitial.ShowAd("IS_Default_01", "EndLevel");
        }
        const double from = world.Time().unscaledTime;
        std::optional<double> answeredAt;
        for (int i = 0; i < 240 && !answeredAt; ++i) {
            world.StepFrame(kDt);
            autopilot.Step(world);
            if (!events.empty()) answeredAt = world.Time().unscaledTime - from;
        }
        ASSERT_TRUE(answeredAt);
        // Read for 0.8 to 1.6 s, pressed in the frame after the look.
        EXPECT_GE(*answeredAt, 0.8);
        // Three frames of slack at 60 per second allow up to 1.65 s.
        EXPECT_LE(*answeredAt, 1.6 + 3 * kDt);
        // One more frame lets a closing event that trails the first one arrive before the full
        // comparison.
        world.StepFrame(kDt);
        EXPECT_EQ(events, c.expected);
        sdk::configuration::Config::Deinitialize();
    }
}

}  // namespace
}  // namespace app
