#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "eng/prefs/Prefs.h"
#include "game/flow/LevelManager.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// The word hunt switched on, from the second level: the player picks up the letters it sees on the track, a
// completed word's reward screen opens at the level's end and the reward is claimed; the run plays on.
TEST(WordHuntFlow, LettersPickedUpOnTheSecondLevelCompleteTheWordWhoseRewardIsClaimed) {
    support::GameWorld world;
    Autopilot autopilot{5};
    world.Prefs().SetInt("currentLevelIndex", 1);
    world.Prefs().SetInt("ulockedHeroes_Count", 1);
    world.Prefs().SetInt("ownedHeroes_Count", 1);
    Orbane::Config::PexoDatabase().Booleans.AddOrSet("WORD_HUNT_IS_ACTIVE", true);
    // Offline there is no video: the plain claim is offered.
    Orbane::Config::PexoDatabase().Booleans.AddOrSet("WORD_HUNT_RV_ENABLED_TO_CLAIM_REWARD", false);
    world.LoadSceneNow(support::kSplashScene);

    bool claimed = false;
    for (int frame = 0; frame < 150 * 60 && !claimed; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
        claimed = eng::Prefs::GetInt("WORD_HUNT_HasClaimedAnyReward") == 1;
    }
    ASSERT_TRUE(claimed);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Claiming 100 gems."), 1);
    EXPECT_EQ(eng::Prefs::GetInt("WORD_HUNT_CurrentRewardIndex"), 1);
    EXPECT_EQ(eng::Prefs::GetString("WORD_HUNT_CurrentWord"), "");
    // The game goes on to the next level.
    world.Run(20.0f);
    EXPECT_GE(game::LevelManager::Instance()->CurrentLevelIndex(), 2);
}

}  // namespace
}  // namespace app
