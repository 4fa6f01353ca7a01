#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Autopilot.h"
#include "app/AutopilotStage.h"
#include "eng/testing/TestWorld.h"
#include "game/economy/BoostedStartManager.h"
#include "game/services/AdManager.h"
#include "support/FakeAdBridge.h"

namespace app {
namespace {

// How long a player waits for a loading video, or a pressed one's result, before giving up on it.
constexpr double kVideoPatience = 5.0;

// A screen of named buttons with the game's ad facade over a fake bridge. Every press is written down by name with
// the unscaled time it landed.
struct Panel : testing::AutopilotStage {
    // `boosted`: the buttons stand in the boosted-start offer's popup.
    Panel(int32_t seed, std::vector<const char*> names, bool videoReady, bool boosted = false) : AutopilotStage(seed) {
        world.RegisterScene("Panel", [this, names, boosted](eng::Scene& scene) {
            AddAds(scene);
            eng::Transform* parent = nullptr;
            if (boosted) {
                eng::GameObject* popup = scene.CreateObject("BoostedStartPopUp");
                scene.CreateObject("BoostedStartManager")
                    ->AddComponent<game::BoostedStartManager>()
                    ->boostedStartPopUp = eng::Handle<eng::GameObject>(popup);
                parent = popup->transform();
            }
            for (const char* name : names) AddRecordedButton(scene, name, parent);
        });
        Load(videoReady);
    }
    std::vector<std::string> Pressed() const {
        std::vector<std::string> names;
        for (const auto& p : presses) names.push_back(p.first);
        return names;
    }
};

// The treasure hunt's keys offer: its video a reaction time after it shows, when one is ready, the continue held
// meanwhile; without a video the continue goes on as before and the offer is left alone.
TEST(AutopilotPanels, TakesTheKeysVideoWhenOneIsReadyAndHoldsTheContinueUntilThen) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "video ready" : "no video");
        Panel panel(5, {"Get3KeysButton", "ContinueButton"}, ready);
        panel.Play(3);
        ASSERT_FALSE(panel.presses.empty());
        EXPECT_EQ(panel.presses.front().first, ready ? "Get3KeysButton" : "ContinueButton");
        EXPECT_GE(panel.presses.front().second, Autopilot::kReactionSeconds - 1e-6);
        const auto pressed = panel.Pressed();
        const long keys = std::count(pressed.begin(), pressed.end(), std::string("Get3KeysButton"));
        EXPECT_EQ(keys, ready ? 1 : 0) << "one video an offer";
    }
}

// The no-ads panel: closed a reaction time after it shows, its video taken first by the autopilot's own draw only
// when one is ready; each press a look (a reaction time) after the last, and never the video twice in a row.
TEST(AutopilotPanels, AnswersTheNoAdsPanelAfterALookAndWatchesItsVideoOnlyWhenOneIsReady) {
    int watched = 0;
    for (int32_t seed = 1; seed <= 12; ++seed) {
        for (const bool ready : {true, false}) {
            SCOPED_TRACE(std::to_string(seed) + (ready ? " video ready" : " no video"));
            Panel panel(seed, {"NoAdsCloseButton", "NoAds24HButton"}, ready);
            panel.Play(3);
            ASSERT_FALSE(panel.presses.empty());
            EXPECT_GE(panel.presses.front().second, Autopilot::kReactionSeconds - 1e-6);
            for (size_t i = 1; i < panel.presses.size(); ++i) {
                EXPECT_GE(panel.presses[i].second - panel.presses[i - 1].second, Autopilot::kReactionSeconds - 1e-6);
                EXPECT_FALSE(panel.presses[i].first == "NoAds24HButton" &&
                             panel.presses[i - 1].first == "NoAds24HButton");
            }
            if (!ready) {
                EXPECT_EQ(panel.presses.front().first, "NoAdsCloseButton");
            } else if (panel.presses.front().first == "NoAds24HButton") {
                ++watched;
            }
        }
    }
    EXPECT_GT(watched, 0);
    EXPECT_LT(watched, 12);
}

// The boosted-start offer covers the menu: its video is pressed a reaction time after it shows once a video is ready;
// a video still loading, or a pressed one that does not come, is waited for 5 s before the offer
// is declined.
TEST(AutopilotPanels, TakesTheBoostedStartVideoWhenReadyAndDeclinesAfterWaitingForIt) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "video ready" : "no video");
        Panel panel(9, {"BoostedStartButton", "NoThanksButton"}, ready, true);
        panel.Play(8);
        ASSERT_GE(panel.presses.size(), 1u);
        const auto& first = panel.presses.front();
        EXPECT_EQ(first.first, ready ? "BoostedStartButton" : "NoThanksButton");
        const double firstAt = ready ? Autopilot::kReactionSeconds : kVideoPatience;
        EXPECT_GE(first.second, firstAt - 1e-6);
        EXPECT_LE(first.second, firstAt + 0.1);
        if (!ready) continue;
        // The fake shows nothing: the offer is declined once the pressed video has been waited for.
        ASSERT_GE(panel.presses.size(), 2u);
        EXPECT_EQ(panel.presses[1].first, "NoThanksButton");
        EXPECT_GE(panel.presses[1].second - first.second, kVideoPatience - 1e-6);
    }
}

}  // namespace
}  // namespace app
