#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Autopilot.h"
#include "app/AutopilotStage.h"
#include "eng/testing/TestWorld.h"
#include "game/services/AdManager.h"
#include "support/FakeAdBridge.h"

namespace app {
namespace {

// A lost level's screen: the revive by video and the restart, with the game's ad facade over a fake bridge. Every
// press is written down by name with the unscaled time it landed.
struct LossScreen : testing::AutopilotStage {
    LossScreen(int32_t seed, bool videoReady) : AutopilotStage(seed) {
        world.RegisterScene("Loss", [this](eng::Scene& scene) {
            AddAds(scene);
            for (const char* name : {"ReviveButton", "RestartButton"}) AddRecordedButton(scene, name);
        });
        Load(videoReady);
    }
};

TEST(AutopilotVideos, RevivesOnlyWhenAVideoIsReadyAndTakesTheLossWhenItDoesNotCome) {
    int revived = 0;
    for (int32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        {
            LossScreen without(seed, false);
            without.Play(3);
            ASSERT_FALSE(without.presses.empty());
            EXPECT_EQ(without.presses.front().first, "RestartButton") << "no video: the loss is taken as before";
        }
        LossScreen with(seed, true);
        with.Play(3);
        ASSERT_FALSE(with.presses.empty());
        if (with.presses.front().first != "ReviveButton") continue;
        ++revived;
        // The video did not come (the fake shows nothing): after another look the restart is pressed.
        ASSERT_GE(with.presses.size(), 2u);
        EXPECT_EQ(with.presses[1].first, "RestartButton");
        EXPECT_GE(with.presses[1].second - with.presses[0].second, Autopilot::kReactionSeconds - 1e-6);
    }
    EXPECT_GT(revived, 0);
    EXPECT_LT(revived, 12);
}

TEST(AutopilotVideos, PressesNothingWhileAFullScreenAdIsOn) {
    LossScreen screen(3, false);
    screen.ads->isShowingAd = true;
    screen.Play(3);
    EXPECT_TRUE(screen.presses.empty());
    screen.ads->isShowingAd = false;
    screen.Play(1);
    EXPECT_FALSE(screen.presses.empty());
}

}  // namespace
}  // namespace app
