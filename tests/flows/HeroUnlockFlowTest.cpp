#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/Autopilot.h"
#include "flows/WholeGame.h"
#include "game/economy/HeroUnlocker.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/LevelManager.h"
#include "sdk/core/QuorlSdkRuntime.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// Vexmoor (moved to level 1 for a new player), then Granock 3, Quillon 5, Brakka 7, Ombrax 10, Cogrim 13,
// Ravik 16, Duskel 20, Zephrin 24 and Lumark 28; Grinzo waits for level 33.
const std::map<int, size_t> kUnlockedFromLevel = {{0, 1},  {1, 2},  {3, 3},  {5, 4},   {7, 5},  {10, 6},
                                                  {13, 7}, {16, 8}, {20, 9}, {24, 10}, {28, 11}};

// The levels the app's run plays from a fresh save, up to the last unlock (Quillon's under the sanitizers): the
// heroes unlock as their levels come, the saved list grows with them, and the player claims heroes (at the
// level-end reveal and in the menu's gallery) and plays them.
TEST(HeroUnlockFlow, FromAFreshSaveTheLevelsUnlockTheHeroesOfTheirLevels) {
    // The level index of the last unlock it plays to: Lumark's, or Quillon's.
    constexpr int kLastUnlock = kWholeGameRuns ? 28 : 5;
    constexpr int kLevels = kLastUnlock + 1;
    support::GameWorld world;
    world.Trace().SetCapture(false);
    sdk::QuorlSdkRuntime::Install(world);
    world.LoadSceneNow(support::kSplashScene);
    Autopilot autopilot(7);
    std::map<int, size_t> unlockedAtLevel;  // level index -> unlocked heroes while it is played
    std::set<game::Characters> played;      // the heroes levels were played with
    for (int frame = 0; frame < kLevels * 90 * 60; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
        const auto* levels = world.FindObjectOfType<game::LevelManager>();
        const auto* heroes = world.FindObjectOfType<game::HeroUnlocker>();
        if (!levels || !heroes) continue;
        if (levels->CurrentLevelIndex() >= kLevels) break;
        unlockedAtLevel[levels->CurrentLevelIndex()] = heroes->unlockedCharacters.size();
        if (levels->currentLevelHero) played.insert(levels->currentLevelHero->hero);
    }
    ASSERT_EQ(unlockedAtLevel.size(), static_cast<size_t>(kLevels));
    size_t want = 1;
    for (const auto& [level, count] : unlockedAtLevel) {
        if (auto it = kUnlockedFromLevel.find(level); it != kUnlockedFromLevel.end()) want = it->second;
        EXPECT_EQ(count, want) << "level index " << level;
    }
    const auto* heroes = world.FindObjectOfType<game::HeroUnlocker>();
    ASSERT_NE(heroes, nullptr);
    // Vexmoor is free from level index 1: owned and played at least; the gallery never owns a hero twice.
    const size_t owned = heroes->ownedCharacters.size();
    EXPECT_GE(owned, 2u);
    EXPECT_TRUE(heroes->IsCharacterOwned(game::Characters::Vexmoor));
    EXPECT_EQ(std::set<game::Characters>(heroes->ownedCharacters.begin(), heroes->ownedCharacters.end()).size(), owned);
    EXPECT_TRUE(played.contains(game::Characters::Vexmoor));
    for (game::Characters hero : played) EXPECT_TRUE(heroes->IsCharacterOwned(hero)) << static_cast<int>(hero);
    world.SetPaused(true);
    EXPECT_EQ(world.Prefs().GetInt(game::SaveGameManager::kUnlockedHeroesCountKey, -1), static_cast<int>(want));
    EXPECT_EQ(world.Prefs().GetInt(game::SaveGameManager::kOwnedHeroesCountKey, -1), static_cast<int>(owned));
}

}  // namespace
}  // namespace app
