/*
 * Checks how the hero the player picks is worked into the three hero slots of a level. The
 * table-driven test sets the unlocked heroes, the level index and the slots by hand on a started
 * scene, calls SetLevelHero directly and compares all three slots. The second test goes the long
 * way, from saved preferences through a click on the play button to the pickups built for the
 * first slot.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "eng/ui/Widgets.h"
#include "game/economy/HeroUnlocker.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/screens/MainMenuUI.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::Characters;

// ---------------------------------------------------------------- the level's heroes for the chosen hero

struct HeroChoiceCase {
    const char* what;
    int levelIndex;
    std::vector<Characters> unlocked;  // the starting hero first
    std::array<Characters, 3> before;
    Characters chosen;
    std::array<Characters, 3> after;
};

constexpr Characters T = Characters::Tendrix, G = Characters::Granock, Q = Characters::Quillon, R = Characters::Ravik,
                     D = Characters::Duskel, Z = Characters::Zephrin;

// The level index decides the rule. Index 1 puts another unlocked hero first and the chosen one in
// both other slots, so choosing T gives G, T, T. Index 2 gives chosen, other, chosen. At index 4
// the chosen hero swaps with the first slot, so R, G, Z becomes G, R, Z; if absent it simply
// replaces the first.
const HeroChoiceCase kChoices[] = {
    {"one hero, none of the level's: it takes the first slot", 5, {T}, {R, D, Z}, T, {T, D, Z}},
    {"one hero, already one of the level's", 5, {T}, {R, D, T}, T, {R, D, T}},
    {"the first level only makes room", 0, {T, G, Q}, {R, D, Z}, G, {G, D, Z}},
    {"the second level, the starting hero", 1, {T, G, Q}, {R, D, Z}, T, {G, T, T}},
    {"the second level, another hero", 1, {T, G, Q}, {R, D, Z}, Q, {T, Q, Q}},
    {"the third level", 2, {T, G, Q}, {R, D, Z}, T, {T, G, T}},
    {"later, from the second slot", 4, {T, G, Q}, {R, G, Z}, G, {G, R, Z}},
    {"later, from the third slot", 4, {T, G, Q}, {R, D, G}, G, {G, D, R}},
    {"later, none of the level's", 4, {T, G, Q}, {R, D, Z}, Q, {Q, D, Z}},
    {"later, already first", 4, {T, G, Q}, {Q, D, Z}, Q, {Q, D, Z}},
};

struct LevelHeroChoice : support::GameSceneTest, ::testing::WithParamInterface<HeroChoiceCase> {};

TEST_P(LevelHeroChoice, PutsTheChosenHeroAmongTheLevelsHeroesAndMakesItTheLevelHero) {
    const HeroChoiceCase& c = GetParam();
    Start();
    game::HeroUnlocker* heroes = world.Get<game::HeroUnlocker>();
    // Overwritten after Start, so the row and not the scene's own setup decides who is unlocked.
    heroes->startingHero = c.unlocked.front();
    heroes->unlockedCharacters = c.unlocked;
    game::LevelManager& levels = Levels();
    levels.SetCurrentLevelIndex(c.levelIndex);
    levels.hero1 = c.before[0];
    levels.hero2 = c.before[1];
    levels.hero3 = c.before[2];

    game::MainMenuUI::SetLevelHero(c.chosen);

    EXPECT_EQ((std::array<Characters, 3>{levels.hero1, levels.hero2, levels.hero3}), c.after);
    // Stops the test here when no hero is set, because the next line reads through the optional.
    ASSERT_TRUE(levels.currentLevelHero.has_value());
    EXPECT_EQ(levels.currentLevelHero->hero, c.chosen);
}

// Cases are named by position, Case0 to Case9, because the labels contain spaces and punctuation
// that gtest rejects in test names.
INSTANTIATE_TEST_SUITE_P(Table, LevelHeroChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

// ---------------------------------------------------------------- play

// The third level's heroes do not include the starting hero: pressing Play brings it in, and the pickups of its
// slot are dressed as its parts, the good ones.
struct PlayWithTheHero : support::GameSceneTest {};

TEST_F(PlayWithTheHero, BringsThePlayersHeroIntoALevelOfOtherHeroes) {
    world.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, 2);
    world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    world.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    Start();
    game::LevelManager& levels = Levels();
    const Characters player = world.Get<game::HeroUnlocker>()->startingHero;
    // These preconditions keep the test meaningful: with the starting hero already in a slot, the
    // checks below could pass without Play changing anything.
    ASSERT_NE(player, Characters::None);
    ASSERT_NE(levels.hero1, player);
    ASSERT_NE(levels.hero2, player);
    ASSERT_NE(levels.hero3, player);

    ASSERT_TRUE(world.Find("PlayButton")->GetComponent<eng::ui::Button>()->Click());
    world.Run(0.1f);

    EXPECT_EQ(levels.hero1, player);
    EXPECT_EQ(levels.currentLevelHero->hero, player);
    int good = 0;
    for (const game::BodyPartSpawner* pickup : world.FindObjectsOfType<game::BodyPartSpawner>()) {
        if (pickup->heroNumber != game::HeroNumber::Hero1) continue;
        EXPECT_EQ(pickup->character, player);
        EXPECT_EQ(pickup->partType, game::SoundType::Game_CollectGood);
        ++good;
    }
    // Without a minimum count the loop would also pass when no pickup belongs to the first slot.
    EXPECT_GE(good, 6);
}

}  // namespace
}  // namespace gametest
