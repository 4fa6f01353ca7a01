/*
 * Exercises the path from a level index to what is played: the level record, bonus level, heroes
 * and world, and what happens when the level ends. The tests register small made-up catalogues and
 * remote settings before Start, then usually move between levels with the fixture's Load and read
 * the result from the level manager. Record names carry their position in the catalogue, so a name
 * alone tells which record was chosen. The level-end tests drive the level's own completion report
 * and watch the event, the index and the game phase.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/core/Format.h"
#include "eng/render/RenderSettings.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/WorldManager.h"
#include "game/meta/TimeSpentAnalytics.h"
#include "game/meta/ZorvakWordHuntManager.h"
#include "game/records/BonusLevelData.h"
#include "game/records/LevelData.h"
#include "game/records/WorldsConfiguration.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::Characters;
using game::EGamePhase;

// Builds a record with fixed platform and body part orders. The third hero is Ombrax in each
// record, which the heroes table relies on when it compares the whole hero list.
std::shared_ptr<game::LevelData> Record(std::string name, Characters hero1 = Characters::Granock,
                                        Characters hero2 = Characters::Brakka) {
    auto level = std::make_shared<game::LevelData>();
    level->name = std::move(name);
    level->platformsOrder = "01(24)";
    level->bodyPartsOrder = "012245";
    level->hero1 = hero1;
    level->hero2 = hero2;
    level->hero3 = Characters::Ombrax;
    return level;
}

/// `count` level records named prefix00, prefix01, ...
std::vector<std::shared_ptr<game::LevelData>> Records(const char* prefix, int count) {
    std::vector<std::shared_ptr<game::LevelData>> out;
    // Two-digit padding gives names such as L05. Keep the prefix to one character, since the
    // sequence test drops exactly one before reading the number.
    for (int i = 0; i < count; ++i) out.push_back(Record(eng::Format("{0}{1:02}", prefix, i)));
    return out;
}

// Gives each bonus record its own name, character and reward, so that a mix-up between records
// shows in any of the three. Record 0 is B0 with character value 1 and reward 100, record 1 is B1
// with 2 and 200. A count of zero gives an empty catalogue.
std::vector<std::shared_ptr<game::BonusLevelData>> BonusRecords(int count) {
    std::vector<std::shared_ptr<game::BonusLevelData>> out;
    for (int i = 0; i < count; ++i) {
        auto bonus = std::make_shared<game::BonusLevelData>();
        bonus->name = "B" + std::to_string(i);
        bonus->bonusCharacter = static_cast<game::BonusCharacters>(i + 1);
        bonus->bonusAmountToEarn = 100 * (i + 1);
        out.push_back(bonus);
    }
    return out;
}

struct LevelSequence : support::GameSceneTest {
    /// Builds the level of `index` as the game does between two levels.
    void Load(int index) {
        // The index has to be set first, as LoadCurrentLevel picks the record from it.
        Levels().SetCurrentLevelIndex(index);
        Levels().ResetLevel();
        Levels().LoadCurrentLevel();
    }
    std::string Played() const {
        const auto& data = game::LevelManager::Instance()->currentLevelData;
        // A level manager without a record yields a readable placeholder, so a failed comparison
        // prints it instead of reading an empty value.
        return data ? data->name : "(none)";
    }
};

// ---------------------------------------------------------------- which record a level index plays

struct SequenceCase {
    const char* name;
    int records;
    int customLevels;  // "CUSTOM_LEVELS": 2 plays "LevelsData V2"
    int levelIndex;
    const char* played;
};

// With n records and n above five, an index i past the end plays 5 + (i - 5) % (n - 5): for 30
// records, index 1000 gives 5 + 995 % 25 = 25, and index 54 gives 5 + 49 % 25 = 29. With six
// records the loop is one long, so index 7 stays on L05. With five or fewer it is i % n, so index
// 12 of five gives 2. Negative indices play record 0.
const SequenceCase kSequence[] = {
    {.name = "LastRecord", .records = 30, .customLevels = 5, .levelIndex = 29, .played = "L29"},
    {.name = "PastTheEndLoopsAfterTheFirstFive", .records = 30, .customLevels = 5, .levelIndex = 30, .played = "L05"},
    {.name = "SecondLoopEnd", .records = 30, .customLevels = 5, .levelIndex = 54, .played = "L29"},
    {.name = "SecondLoopStart", .records = 30, .customLevels = 5, .levelIndex = 55, .played = "L05"},
    {.name = "FarAhead", .records = 30, .customLevels = 5, .levelIndex = 1000, .played = "L25"},
    {.name = "SecondCatalogueBySwitch", .records = 30, .customLevels = 2, .levelIndex = 0, .played = "V00"},
    {.name = "SecondCatalogueLoops", .records = 30, .customLevels = 2, .levelIndex = 31, .played = "V06"},
    {.name = "SixRecordsRepeatTheLast", .records = 6, .customLevels = 5, .levelIndex = 7, .played = "L05"},
    // Five records or fewer leave nothing to loop over after the first five: the whole catalogue repeats.
    {.name = "FiveRecordsRepeatFromTheFirst", .records = 5, .customLevels = 5, .levelIndex = 5, .played = "L00"},
    {.name = "FiveRecordsFarAhead", .records = 5, .customLevels = 5, .levelIndex = 12, .played = "L02"},
    {.name = "ThreeRecords", .records = 3, .customLevels = 5, .levelIndex = 7, .played = "L01"},
    {.name = "OneRecord", .records = 1, .customLevels = 5, .levelIndex = 100, .played = "L00"},
    {.name = "DamagedNegativeIndexPlaysTheFirst", .records = 30, .customLevels = 5, .levelIndex = -3, .played = "L00"},
};

struct SequenceTable : LevelSequence, ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceTable, PlaysTheRecordTheIndexMapsTo) {
    const SequenceCase& c = GetParam();
    // Both catalogues are registered with the same number of records but different prefixes, so
    // the played name shows which catalogue was used as well as which position.
    world.Assets().Register("LevelsData", Records("L", c.records));
    world.Assets().Register("LevelsData V2", Records("V", c.records));
    Remote().Ints.AddOrSet("CUSTOM_LEVELS", c.customLevels);
    Start();

    Load(c.levelIndex);

    EXPECT_EQ(Played(), c.played);
    // The expected position is read out of the expected name: V06 loses its first letter and 06
    // parses as 6. This checks that the reported index is the mapped one, not the raw index given
    // to Load.
    EXPECT_EQ(Levels().ActualLevelIndex(), std::stoi(std::string(c.played).substr(1)));
}

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, SequenceTable, ::testing::ValuesIn(kSequence),
                         [](const auto& param) { return std::string(param.param.name); });

// An empty catalogue must not stop the scene from starting: there is no current record, the
// warning is logged exactly once, and the game still reaches the menu.
TEST_F(LevelSequence, AnEmptyCatalogueBuildsNothing) {
    world.Assets().Register("LevelsData", Records("L", 0));
    Start();

    EXPECT_FALSE(Levels().currentLevelData.has_value());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "No level records are loaded: no level is built"), 1);
    EXPECT_EQ(Flow().GetState(), EGamePhase::Menu);
}

// ---------------------------------------------------------------- bonus levels

struct BonusCase {
    const char* name;
    int everyX;           // "BONUS_LEVEL_EVERY_X_LEVELS"
    bool afterEveryBoss;  // "BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL"
    int bonusRecords;
    std::vector<std::pair<int, const char*>> offered;  // 1-based level, bonus record or nullptr for none
};

// On an interval x, level L offers a bonus when x divides it, and the record is (L / x - 1) %
// count: level 16 with x = 4 and three records gives 3 % 3 = 0, so B0. With the boss switch on,
// the interval of 4 is ignored and multiples of five count instead, so level 15 with two records
// gives 2 % 2 = 0. Zero and negative intervals offer nothing, and neither does an empty bonus
// catalogue.
const BonusCase kBonus[] = {
    {.name = "EveryFourthInTurn",
     .everyX = 4,
     .afterEveryBoss = false,
     .bonusRecords = 3,
     .offered = {{4, "B0"}, {5, nullptr}, {8, "B1"}, {12, "B2"}, {16, "B0"}, {3, nullptr}}},
    {.name = "AfterEveryBossLevel",
     .everyX = 4,
     .afterEveryBoss = true,
     .bonusRecords = 2,
     .offered = {{5, "B0"}, {10, "B1"}, {15, "B0"}, {4, nullptr}, {8, nullptr}}},
    {.name = "EveryZeroIsNever",
     .everyX = 0,
     .afterEveryBoss = false,
     .bonusRecords = 3,
     .offered = {{4, nullptr}, {8, nullptr}, {1, nullptr}}},
    {.name = "NegativeIntervalIsNever",
     .everyX = -4,
     .afterEveryBoss = false,
     .bonusRecords = 3,
     .offered = {{4, nullptr}, {8, nullptr}}},
    {.name = "EveryLevel",
     .everyX = 1,
     .afterEveryBoss = false,
     .bonusRecords = 2,
     .offered = {{1, "B0"}, {2, "B1"}, {3, "B0"}}},
    {.name = "NoBonusRecordsEveryFourth",
     .everyX = 4,
     .afterEveryBoss = false,
     .bonusRecords = 0,
     .offered = {{4, nullptr}, {8, nullptr}}},
    {.name = "NoBonusRecordsAfterEveryBoss",
     .everyX = 4,
     .afterEveryBoss = true,
     .bonusRecords = 0,
     .offered = {{5, nullptr}, {10, nullptr}}},
};

struct BonusTable : LevelSequence, ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusTable, OffersTheBonusLevelsInTurn) {
    const BonusCase& c = GetParam();
    world.Assets().Register("BonusLevelsData", BonusRecords(c.bonusRecords));
    Remote().Ints.AddOrSet("BONUS_LEVEL_EVERY_X_LEVELS", c.everyX);
    Remote().Booleans.AddOrSet("BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL", c.afterEveryBoss);
    Start();

    for (const auto& [level, bonus] : c.offered) {
        // The rows count levels from 1 while Load takes an index from 0. The levels are loaded in
        // row order within one scene, so a level without a bonus that follows one with a bonus
        // also proves that the earlier offer was cleared.
        Load(level - 1);
        SCOPED_TRACE("level " + std::to_string(level));
        const auto& offered = Levels().currentBonusLevel;
        // An assertion that ends the test, because the checks further down read the bonus record
        // through this value.
        ASSERT_EQ(offered.has_value(), bonus != nullptr);
        EXPECT_EQ(Levels().LevelInstance->HasBonusLevel(), bonus != nullptr);
        if (!bonus) continue;
        EXPECT_EQ(offered->name, bonus);
        EXPECT_EQ(Levels().currentBonusCharacter, offered->bonusCharacter);
        EXPECT_EQ(Levels().currentBonusLevelReward, offered->bonusAmountToEarn);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BonusTable, ::testing::ValuesIn(kBonus),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------- the end of a level

TEST_F(LevelSequence, LevelEndedSeesTheLevelJustPlayedOnceAndOnlyAWinAdvances) {
    Start();
    std::vector<std::pair<bool, int>> seen;  // (won, index when the event came)
    // The listener records the index at the moment of the event. The token is kept because the
    // listener is removed by it later in the test.
    const eng::EventToken watch =
        Levels().LevelEnded.Add([&](bool won) { seen.emplace_back(won, Levels().CurrentLevelIndex()); });
    // This reference is used again after later Load calls, so the test depends on the manager
    // keeping the same level object and not replacing it.
    game::Level& level = *Levels().LevelInstance;
    Flow().TapCallback();

    level.OnLevelCompleted(true);
    level.OnLevelCompleted(true);  // the track reports once; a second report of the same level is ignored
    level.OnLevelCompleted(false);
    // The event carried index 0 although the index is 1 afterwards: listeners run before the
    // advance and still see the level that was won.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 0}}));
    EXPECT_EQ(Levels().CurrentLevelIndex(), 1);

    // Loading again lets the level report once more. This time it is a loss, which raises the
    // event with index 1 and leaves the index there.
    Load(Levels().CurrentLevelIndex());
    level.OnLevelCompleted(false);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 0}, {false, 1}}));
    EXPECT_EQ(Levels().CurrentLevelIndex(), 1);

    // Nothing listens to a level manager that has no listeners left: no event, and the index stays.
    Levels().LevelEnded.Remove(watch);
    // The game manager's own handler has to go too, otherwise the list would not be empty for the
    // last part.
    Levels().LevelEnded.Remove<&game::GameManager::OnLevelEnded>(&Flow());
    // The scene's other listeners let go when switched off.
    if (auto* timeSpent = world.FindObjectOfType<game::TimeSpentAnalytics>(true)) timeSpent->SetEnabled(false);
    if (auto* wordHunt = world.FindObjectOfType<game::ZorvakWordHuntManager>(true)) wordHunt->SetEnabled(false);
    // The final check only means something with an empty listener list, so the test stops here if
    // a listener remains. A new listener in the scene has to be let go above as well.
    ASSERT_TRUE(Levels().LevelEnded.Empty());
    Load(1);
    level.OnLevelCompleted(true);
    // An ordinary win at index 1 would have moved on to 2.
    EXPECT_EQ(Levels().CurrentLevelIndex(), 1);
}

TEST_F(LevelSequence, AWinWhoseLevelHeroHasNoRecordStillEndsTheLevel) {
    // The catalogue knows Tendrix only; the level's first hero, Granock, has no record.
    auto tendrix = std::make_shared<game::HeroData>();
    tendrix->hero = Characters::Tendrix;
    tendrix->displayName = "Tendrix";
    world.Assets().Register("HeroData", std::vector<std::shared_ptr<game::HeroData>>{tendrix});
    world.Assets().Register("LevelsData", Records("L", 6));
    // Missions are switched on so that the win is also handled with them enabled while the level
    // hero is missing.
    Remote().Booleans.AddOrSet("MISSIONS_ENABLED", true);
    Start();
    ASSERT_FALSE(Levels().currentLevelHero.has_value());
    // Counted before the explicit lookups at the end of the test, so it covers the warning from
    // loading the level alone.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "HeroData holds no record of Granock"), 1);
    Flow().TapCallback();

    Levels().LevelInstance->OnLevelCompleted(true);

    EXPECT_EQ(Flow().GetState(), EGamePhase::LevelSuccess);
    EXPECT_EQ(Levels().CurrentLevelIndex(), 1);
    // The two lookups answer differently for a hero without a record: this one returns a default
    // record, with hero None and the default damage text, while the other returns a null pointer
    // that callers must check.
    const game::HeroData missing = Levels().GetHeroData(Characters::Granock);
    EXPECT_EQ(missing.hero, Characters::None);
    EXPECT_EQ(missing.FakeProcentage, "+25% Damage");
    EXPECT_EQ(Levels().GetHeroDataFromCharacter(Characters::Granock), nullptr);
}

// ---------------------------------------------------------------- the level's heroes

struct HeroesCase {
    int levelIndex;
    int defaultCharacter;  // "DEFAULT_CHARACTER"
    Characters hero1, hero2;
};

// Each record names Vexmoor as second hero. At index 0 it is replaced by the default character,
// Tendrix for 4 and Granock for 2, and the second row shows that the same hero may then fill two
// slots. Index 7 loops within six records to record 5, so Vexmoor stays there.
const HeroesCase kHeroes[] = {
    {0, 4, Characters::Granock, Characters::Tendrix},
    {0, 2, Characters::Granock, Characters::Granock},
    {1, 4, Characters::Granock, Characters::Vexmoor},
    {7, 4, Characters::Granock, Characters::Vexmoor},
};

struct HeroesTable : LevelSequence, ::testing::WithParamInterface<HeroesCase> {};

TEST_P(HeroesTable, VexmoorStandsForTheStartingHeroInTheFirstLevelOnly) {
    const HeroesCase& c = GetParam();
    world.Assets().Register("LevelsData", std::vector{Record("L00", Characters::Granock, Characters::Vexmoor),
                                                      Record("L01", Characters::Granock, Characters::Vexmoor),
                                                      Record("L02", Characters::Granock, Characters::Vexmoor),
                                                      Record("L03", Characters::Granock, Characters::Vexmoor),
                                                      Record("L04", Characters::Granock, Characters::Vexmoor),
                                                      Record("L05", Characters::Granock, Characters::Vexmoor)});
    Remote().Ints.AddOrSet("DEFAULT_CHARACTER", c.defaultCharacter);
    Start();

    Load(c.levelIndex);

    EXPECT_EQ(Levels().hero1, c.hero1);
    EXPECT_EQ(Levels().hero2, c.hero2);
    // The list must hold the heroes after the replacement, in slot order, and not those written in
    // the record.
    EXPECT_EQ(Levels().levelHeroes, (std::vector<Characters>{c.hero1, c.hero2, Characters::Ombrax}));
}

INSTANTIATE_TEST_SUITE_P(Table, HeroesTable, ::testing::ValuesIn(kHeroes));

TEST_F(LevelSequence, TheHeroesAreSortedByUnlockLevelAndQuillonsVideoFollowsTheSwitch) {
    Remote().Booleans.AddOrSet("FREE_QUILLON", false);
    Start();

    const auto& heroes = Levels().allHeroes;
    ASSERT_EQ(heroes.size(), 14u);
    // Compares neighbours, starting at 1 so that i - 1 stays in range. Heroes with equal unlock
    // levels may stand in either order.
    for (size_t i = 1; i < heroes.size(); ++i)
        EXPECT_LE(heroes[i - 1].atWhatLevelToUnlock, heroes[i].atWhatLevelToUnlock) << heroes[i].name;
    // With the free switch off, Quillon has to be unlocked by video.
    EXPECT_TRUE(Levels().GetHeroData(Characters::Quillon).isVideoUnlock);
}

// ---------------------------------------------------------------- worlds

TEST_F(LevelSequence, EveryFiveLevelsShareAWorldAndBonusLevelsUseTheFirst) {
    Start();
    const auto& worlds = game::WorldsConfiguration::Instance()->LoadedWorlds();
    // The test ends here on another count, since the lambda below indexes this list and the
    // expected worlds assume four.
    ASSERT_EQ(worlds.size(), 4u);
    // Returns the current world index and, on the way, checks that the skybox and fog on display
    // belong to that world, so each use tests both the number and the rendering.
    auto shown = [&] {
        const int index = game::WorldManager::Instance()->currentWorldIndex;
        EXPECT_EQ(eng::RenderSettings::skybox(), worlds[static_cast<size_t>(index)].SkyboxMat);
        EXPECT_EQ(eng::RenderSettings::fogColor(), worlds[static_cast<size_t>(index)].FogColor);
        return index;
    };
    EXPECT_EQ(shown(), 0);

    // The world is index / 5, wrapped at four: index 19 gives 3, and index 20 gives 4 % 4 = 0. The
    // pairs sit on both sides of the boundaries.
    const std::pair<int, int> kWorldOfLevel[] = {{4, 0}, {5, 1}, {9, 1}, {10, 2}, {19, 3}, {20, 0}, {24, 0}};
    for (const auto& [index, expected] : kWorldOfLevel) {
        Load(index);
        EXPECT_EQ(shown(), expected) << "level index " << index;
    }

    // Index 7 lies in world 1, so the switch to world 0 for the bonus level is a visible change.
    // Loading index 8 then returns to world 1, which shows that the bonus world does not stick.
    Load(7);
    game::WorldManager::Instance()->SetBonusLevelWorld();
    EXPECT_EQ(shown(), 0);
    Load(8);
    EXPECT_EQ(shown(), 1);
}

}  // namespace
}  // namespace gametest
