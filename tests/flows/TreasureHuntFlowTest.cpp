#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/flow/SaveGameManager.h"
#include "game/meta/GameController.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// Three banked keys: the level's win opens the treasure hunt, the player opens its three boxes with the keys and
// goes on to the level's success; the game never waits in the hunt for good.
TEST(TreasureHuntFlow, ThreeKeysOpenTheHuntWhoseBoxesSpendThemAndTheLevelSucceeds) {
    support::GameWorld world;
    Autopilot autopilot{7};
    world.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, 1);
    world.Prefs().SetInt(game::SaveGameManager::kKeysKey, 3);
    world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    world.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    world.LoadSceneNow(support::kSplashScene);

    bool huntSeen = false;
    int gemsBeforeHunt = 0;
    int boxGems = 0;
    int opened = 0;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
        const game::GameController* hunt = game::GameController::InstanceIfPresent();
        if (!huntSeen && hunt && hunt->gameObject()->activeInHierarchy()) {
            huntSeen = true;
            gemsBeforeHunt = game::PlayerCurrency::Instance()->ModifyGems();
        }
        // What the boxes opened so far hold (a hero box pays no gems), while the hunt is up.
        if (huntSeen && hunt->gameObject()->activeInHierarchy()) {
            boxGems = 0;
            opened = 0;
            for (const game::MultiDimensionalRewards& prize : hunt->LootboxRewards)
                if (hunt->IsOpened(prize.lootboxId)) {
                    ++opened;
                    if (prize.rewardType == game::RewardEnum::Collectable) boxGems += prize.rewardAmount;
                }
        }
        const std::vector<std::string> phases = world.Phases("GameManager SM");
        if (huntSeen && phases.back() == "LevelSuccess") break;
    }
    ASSERT_TRUE(huntSeen);
    EXPECT_EQ(world.Phases("GameManager SM").back(), "LevelSuccess");
    EXPECT_EQ(game::PlayerKeys::Instance()->CollectedKeys(), 0);
    EXPECT_FALSE(game::GameController::InstanceIfPresent()->gameObject()->activeInHierarchy());
    EXPECT_EQ(opened, 3);
    EXPECT_GE(game::PlayerCurrency::Instance()->ModifyGems() - gemsBeforeHunt, boxGems);
}

}  // namespace
}  // namespace app
