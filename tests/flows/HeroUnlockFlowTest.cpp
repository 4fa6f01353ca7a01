#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/Autopilot.h"
#include "game/economy/HeroUnlocker.h"
#include "game/flow/LevelManager.h"
#include "sdk/core/QuorlSdkRuntime.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// The 32 levels the app's run plays, from a fresh save: the heroes unlock as their levels come, the saved list
// grows with them, and only the free heroes the level-end reveal offers (Vexmoor, and Quillon while "FREE_QUILLON"
// is on) are claimed: the others cost gems or a video, which no ad layer gives.
TEST(HeroUnlockFlow, ThirtyTwoLevelsFromAFreshSaveUnlockTheHeroesOfTheirLevels) {
    constexpr int kLevels = 32;
    support::GameWorld world;
    world.Trace().SetCapture(false);
    sdk::QuorlSdkRuntime::Install(world);
    world.LoadSceneNow(support::kSplashScene);
    Autopilot autopilot(7);
    std::map<int, size_t> unlockedAtLevel;  // level index -> unlocked heroes while it is played
    for (int frame = 0; frame < kLevels * 90 * 60; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
        const auto* levels = world.FindObjectOfType<game::LevelManager>();
        const auto* heroes = world.FindObjectOfType<game::HeroUnlocker>();
        if (!levels || !heroes) continue;
        if (levels->CurrentLevelIndex() >= kLevels) break;
        unlockedAtLevel[levels->CurrentLevelIndex()] = heroes->unlockedCharacters.size();
    }
    ASSERT_EQ(unlockedAtLevel.size(), static_cast<size_t>(kLevels));
    // Vexmoor (moved to level 1 for a new player), then Granock 3, Quillon 5, Brakka 7, Ombrax 10, Cogrim 13,
    // Ravik 16, Duskel 20, Zephrin 24 and Lumark 28; Grinzo waits for level 33.
    const std::map<int, size_t> expected = {{0, 1},  {1, 2},  {3, 3},  {5, 4},   {7, 5},  {10, 6},
                                            {13, 7}, {16, 8}, {20, 9}, {24, 10}, {28, 11}};
    size_t want = 1;
    for (const auto& [level, count] : unlockedAtLevel) {
        if (auto it = expected.find(level); it != expected.end()) want = it->second;
        EXPECT_EQ(count, want) << "level index " << level;
    }
    const auto* heroes = world.FindObjectOfType<game::HeroUnlocker>();
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(heroes->ownedCharacters,
              (std::vector<game::Characters>{game::Characters::Tendrix, game::Characters::Vexmoor,
                                             game::Characters::Quillon}));
    world.SetPaused(true);
    EXPECT_EQ(world.Prefs().GetInt("ulockedHeroes_Count", -1), 11);
    EXPECT_EQ(world.Prefs().GetInt("ownedHeroes_Count", -1), 3);
}

}  // namespace
}  // namespace app
