/*
 * Checks how designer-written JSON becomes game records, from single strings and fields up to
 * whole catalogues. The small tests call the index, level, path and curve readers directly and
 * look at the value read or at the error text. The larger ones start the game scene and then
 * inspect the level manager and the log, first over a temporary folder with planted faults and
 * then over the shipped data. In these, the data root, the files and the remote values have to be
 * in place before Start, because the catalogues are loaded during it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "game/gameplay/Level.h"
#include "game/kit/AssetPath.h"
#include "game/records/DesignerFields.h"
#include "game/records/LevelData.h"
#include "game/records/WorldsConfiguration.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::Characters;

// ---------------------------------------------------------------- index strings

struct IndexCase {
    const char* text;
    bool reads;
    // Compared only for rows that should read; failing rows leave it empty and are checked for an
    // error text instead.
    std::vector<int> indices;
};

// A digit outside parentheses is an index of its own, and a pair inside them is one index, so
// "0123(12)4" gives six indices with 12 as the fifth. A leading zero inside the pair is dropped:
// "(05)9" gives 5 and 9. An unclosed or wrongly closed pair, a letter or a space fails the whole
// string.
const IndexCase kIndexStrings[] = {
    {"0123(12)4", true, {0, 1, 2, 3, 12, 4}},
    {"(27)", true, {27}},
    {"(05)9", true, {5, 9}},
    {"", true, {}},
    {"01(2", false, {}},
    {"0(1x)", false, {}},
    {"(12]", false, {}},
    {"0a1", false, {}},
    {"0 1", false, {}},
};

TEST(IndexString, ReadsOneDigitOrTwoInParentheses) {
    for (const IndexCase& c : kIndexStrings) {
        std::vector<int> indices;
        std::string error;
        EXPECT_EQ(game::ParseIndexString(c.text, indices, error), c.reads) << c.text;
        if (c.reads)
            EXPECT_EQ(indices, c.indices) << c.text;
        else
            EXPECT_FALSE(error.empty()) << c.text;
    }
}

// ---------------------------------------------------------------- level records

eng::Json ValidLevel() {
    // A record that passes every check, used as the base that other tests change one field at a
    // time. Heroes appear both by name and by number, so both spellings are read: hero3 is 5,
    // which is Brakka.
    return {{"seedMultiplier", 3}, {"platformsOrder", "01(12)3"}, {"bodyPartsOrder", "012245"},
            {"hero1", "Vexmoor"},  {"hero2", "Granock"},          {"hero3", 5},
            {"enemy", "Shark"},    {"hideCrystals", true}};
}

TEST(LevelRecord, ReadsTheFieldsByNameOrNumber) {
    game::LevelData level;
    std::string error;
    ASSERT_TRUE(ReadAsset(ValidLevel(), level, error)) << error;
    EXPECT_EQ(level.seedMultiplier, 3);
    EXPECT_EQ(level.platformsOrder, "01(12)3");
    EXPECT_EQ(level.hero1, Characters::Vexmoor);
    EXPECT_EQ(level.hero3, Characters::Brakka);
    EXPECT_EQ(level.enemy, game::EnemyCharacter::Shark);
    EXPECT_TRUE(level.hideCrystals);
    // The record has no hideObstacles, so a flag left out reads as false and is no error.
    EXPECT_FALSE(level.hideObstacles);
}

struct BrokenLevelCase {
    const char* field;
    // Null can serve as the removal mark because no row needs to write a literal null into the
    // record.
    eng::Json value;  // null removes the field
    // A fragment looked for anywhere in the error, so the rest of the wording may change as long
    // as the field is named.
    const char* message;
};

// The rows cover malformed strings, slots out of range, unknown names, absent fields and wrong
// types: seedMultiplier "2" is text and not a number. "None" is refused as a hero, and a custom
// level path must contain a Resources folder.
const BrokenLevelCase kBrokenLevels[] = {
    {"platformsOrder", "01(2", "field 'platformsOrder'"},
    {"platformsOrder", "", "field 'platformsOrder'"},
    // The track reads a record's 6 as slot 6, and "(12)" as slot 32: neither is one of the six.
    {"bodyPartsOrder", "0126", "field 'bodyPartsOrder'"},
    {"bodyPartsOrder", "(12)", "field 'bodyPartsOrder'"},
    {"bodyPartsOrder", nullptr, "field 'bodyPartsOrder'"},
    {"hero1", "Grnock", "field 'hero1'"},
    {"hero2", "None", "field 'hero2'"},
    {"hero3", nullptr, "missing field 'hero3'"},
    {"enemy", 7, "field 'enemy'"},
    {"seedMultiplier", "2", "field 'seedMultiplier'"},
    {"customLevelResource", "Levels/Rooftops.level", "field 'customLevelResource'"},
};

TEST(LevelRecord, ABrokenFieldFailsNamingIt) {
    for (const BrokenLevelCase& c : kBrokenLevels) {
        // Built anew for each row, so that one broken field can't hide behind the fault of an
        // earlier row.
        eng::Json json = ValidLevel();
        if (c.value.is_null())
            json.erase(c.field);
        else
            json[c.field] = c.value;
        game::LevelData level;
        std::string error;
        EXPECT_FALSE(ReadAsset(json, level, error)) << c.field << " = " << c.value.dump();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(LevelRecord, ACustomLevelNeedsNoPlatforms) {
    eng::Json json = ValidLevel();
    // The platform order is otherwise required; here the custom level's resource stands in for it.
    // Its path has the Resources folder that the failing row of the table above lacks.
    json.erase("platformsOrder");
    json["customLevelResource"] = "Assets/Resources/Levels/Rooftops.level";
    game::LevelData level;
    std::string error;
    EXPECT_TRUE(ReadAsset(json, level, error)) << error;
}

// ---------------------------------------------------------------- resource paths

TEST(ResourcePath, KeepsThePartBelowTheResourceFolderWithoutItsExtension) {
    // Only the last extension goes, so "x.y.z" becomes "x.y", and a name without one stays whole.
    // A path with no Resources folder gives an empty result, not the path itself.
    const std::pair<const char*, const char*> kPaths[] = {
        {"Assets/Resources/Levels/Rooftops.level", "Levels/Rooftops"},
        {"a/Resources/x.y.z", "x.y"},
        {"Game/Resources/Levels/Plain", "Levels/Plain"},
        {"Assets/Levels/Rooftops.level", ""},
        {"", ""},
    };
    for (const auto& [path, resource] : kPaths) EXPECT_EQ(game::AssetPath::ConvertToResourcesPath(path), resource);
}

TEST(ResourcePath, APathOutOfTheDataIsRefused) {
    eng::testing::World world;
    // The part below Resources is "../../etc/passwd", which climbs above the data root. The load
    // must give null and log the refusal exactly once.
    EXPECT_EQ(game::AssetPath::Load<game::LevelData>("Assets/Resources/../../etc/passwd.json"), nullptr);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error,
                              "Asset path \"../../etc/passwd\" leaves the app's data and is not loaded"),
              1);
}

// ---------------------------------------------------------------- loading the catalogues

/// A data folder of its own, written file by file.
struct DataFolder : support::GameSceneTest {
    eng::testing::TempDir root;

    // The root is switched in the constructor, before the test body runs, so the later Start reads
    // this folder and not the shipped data.
    DataFolder() { world.Assets().SetRoot(root.path()); }
    void Write(const std::string& folder, const std::string& name, const eng::Json& json) {
        std::filesystem::create_directories(root.path() / folder);
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and is complete when Start reads it.
        std::ofstream(root.path() / folder / (name + ".json")) << json.dump(2);
    }
    // Takes raw text for documents that are not valid JSON, which a Json value could not hold.
    void Write(const std::string& folder, const std::string& name, const std::string& text) {
        std::filesystem::create_directories(root.path() / folder);
        std::ofstream(root.path() / folder / (name + ".json")) << text;
    }
    bool Logged(const std::string& fragment) const { return world.LoggedErrorContaining({fragment}); }
    // The price follows from the level: level 3 gives 300, and level 0 gives a free hero.
    eng::Json Hero(const char* hero, int level) {
        return {{"hero", hero}, {"displayName", hero}, {"atWhatLevelToUnlock", level}, {"price", 100 * level}};
    }
};

TEST_F(DataFolder, BrokenRecordsAreLoggedByFileAndFieldAndTheOthersPlay) {
    for (int i = 0; i < 3; ++i)
        Write("LevelPlatforms", "0" + std::to_string(i),
              eng::Json{{"index", i}, {"template", "P" + std::to_string(i)}});
    // The key is the index field and not the number in the file name: this file begins with 03 but
    // claims index 1, which 01 already holds. Index 3 therefore stays unfilled.
    Write("LevelPlatforms", "03_Twin", eng::Json{{"index", 1}, {"template", "Twin"}});
    Write("LevelPlatforms", "04_Far", eng::Json{{"index", 4}, {"template", "Far"}});
    eng::Json level = ValidLevel();
    // The base record's order names templates 12 and 3, which this folder doesn't have, so it is
    // cut down to the three that exist. The same object is changed further for each later level,
    // which is why hero2 is put back before Level003.
    level["platformsOrder"] = "012";
    Write("LevelsData", "Level001", level);
    level["hero2"] = "Nobody";
    Write("LevelsData", "Level002", level);
    level["hero2"] = "Granock";
    level["platformsOrder"] = "013";
    Write("LevelsData", "Level003", level);
    // The explicit std::string picks the raw text overload; a bare literal would convert equally
    // well to Json and make the call ambiguous.
    Write("LevelsData", "Level004", std::string("{\"platformsOrder\": "));
    // Index 4 lies beyond the gap at 3, so this level shows that later templates keep their own
    // index.
    level["platformsOrder"] = "24";
    Write("LevelsData", "Level005", level);
    Write("HeroData", "04_Tendrix", Hero("Tendrix", 0));
    Write("HeroData", "05_Granock", Hero("Granock", 3));
    Write("HeroData", "06_GranockAgain", Hero("Granock", 9));
    Write("HeroData", "06_GranockThird", Hero("Granock", 12));
    Write("LevelPlatforms", "05_Triplet", eng::Json{{"index", 1}, {"template", "Triplet"}});
    Write("HeroData", "07_Broken",
          eng::Json{{"hero", "Brakka"}, {"displayName", "Brakka"}, {"price", -5}, {"atWhatLevelToUnlock", 2}});
    Start();

    EXPECT_TRUE(Logged("LevelsData/Level002.json: field 'hero2'"));
    EXPECT_TRUE(Logged("LevelsData/Level003.json: field 'platformsOrder': index 3 has no platform template"));
    EXPECT_TRUE(Logged("LevelsData/Level004.json"));
    EXPECT_TRUE(Logged("LevelPlatforms/03_Twin.json: field 'index'"));
    EXPECT_TRUE(Logged("LevelPlatforms holds no template of index 3"));
    EXPECT_TRUE(Logged("HeroData/06_GranockAgain.json: field 'hero'"));
    EXPECT_TRUE(Logged("HeroData/07_Broken.json: field 'price'"));
    // Every later duplicate names the record that kept the key: the first one.
    EXPECT_TRUE(
        Logged("HeroData/06_GranockThird.json: field 'hero': Granock already has the record 05_Granock; "
               "this one is left out"));
    EXPECT_TRUE(Logged("LevelPlatforms/03_Twin.json: field 'index': 1 is already the index of 01"));
    EXPECT_TRUE(Logged("LevelPlatforms/05_Triplet.json: field 'index': 1 is already the index of 01"));

    std::vector<std::string> levels;
    for (const auto& record : Levels().levels) levels.push_back(record.name);
    // A level that names a missing template loses that piece of its track only.
    EXPECT_EQ(levels, (std::vector<std::string>{"Level001", "Level003", "Level005"}));
    // The table is as long as the highest index plus one, here five, and the gap at 3 is an empty
    // name. Closing the gap would move "Far" to 3 and make Level005 point at nothing.
    EXPECT_EQ(Levels().levelPlatforms, (std::vector<std::string>{"P0", "P1", "P2", "", "Far"}));
    // Tendrix and the first Granock remain; the two later Granocks and the Brakka with a price of
    // -5 are dropped. The unlock level 3 below, not 9 or 12, shows which Granock was kept.
    ASSERT_EQ(Levels().allHeroes.size(), 2u);
    EXPECT_EQ(Levels().GetHeroData(Characters::Granock).atWhatLevelToUnlock, 3);
    // Despite all the faults the game still reaches the menu, with the first good level as the
    // current one.
    EXPECT_EQ(Flow().GetState(), game::EGamePhase::Menu);
    EXPECT_EQ(Levels().currentLevelData->name, "Level001");
}

// ---------------------------------------------------------------- the shipped data set

struct ShippedData : support::GameSceneTest {
    // Collects each log entry of warning level or above whose text mentions a catalogue folder. An
    // entry that mentions two folders is listed twice, which does no harm as the callers expect an
    // empty list.
    std::vector<std::string> DataErrors() {
        std::vector<std::string> out;
        for (const auto& entry : world.Log().Entries())
            for (const char* folder : {"HeroData", "ItemData", "LevelsData", "LevelPlatforms", "BonusLevelsData",
                                       "ChristmasLevelsData", "Worlds"})
                if (entry.level >= eng::LogLevel::Warning && entry.message.find(folder) != std::string::npos)
                    out.emplace_back(entry.message);
        return out;
    }
};

TEST_F(ShippedData, EveryCatalogueLoadsWholeAndMakesAProgression) {
    Start();
    // Compared with an empty list instead of tested for emptiness, so that a failure prints the
    // messages themselves.
    EXPECT_EQ(DataErrors(), std::vector<std::string>{});
    const game::LevelManager& levels = Levels();

    // Fourteen heroes, the starting hero free from the start, the later ones dearer or claimed by video.
    ASSERT_EQ(levels.allHeroes.size(), 14u);
    std::set<Characters> heroes;
    for (const game::HeroData& hero : levels.allHeroes) heroes.insert(hero.hero);
    // Putting the heroes in a set drops repeats, so 14 here means that no hero has two records.
    EXPECT_EQ(heroes.size(), 14u);
    const game::HeroData tendrix = levels.GetHeroData(Characters::Tendrix);
    EXPECT_EQ(tendrix.atWhatLevelToUnlock, 0);
    EXPECT_EQ(tendrix.price, 0);
    // Prices may stay level but not fall in catalogue order. Video heroes and Quillon are skipped
    // and leave the last price as it was, so the next hero is compared with the one before them.
    int lastPrice = 0;
    for (const game::HeroData& hero : levels.allHeroes) {
        if (hero.isVideoUnlock || hero.hero == Characters::Quillon) continue;
        EXPECT_GE(hero.price, lastPrice) << hero.name;
        lastPrice = hero.price;
    }
    // Without this, a catalogue in which every price is zero would pass the loop.
    EXPECT_GT(lastPrice, 0);

    // One record per shop item.
    EXPECT_EQ(levels.allItems.size(), game::NamesOf(game::ItemID{}).size() - 1);

    // The first level ends on template 27 when the victory run replaces its finish, and lets Vexmoor stand for the
    // starting hero.
    ASSERT_GE(levels.levelPlatforms.size(), 28u);
    // An empty name marks an index without a template, as the broken folder's test shows, so this
    // rules out gaps.
    for (const std::string& name : levels.levelPlatforms) EXPECT_FALSE(name.empty());
    ASSERT_GE(levels.levels.size(), 30u);
    EXPECT_EQ(levels.levels.front().name, "Level001");
    EXPECT_EQ(levels.levels.front().hero1, Characters::Vexmoor);
    // The manager's own hero1 is still the starting hero, although the first level's record names
    // Vexmoor.
    EXPECT_EQ(levels.hero1, Characters::Tendrix);

    EXPECT_GE(levels.bonusLevels.size(), 1u);
    EXPECT_GE(levels.christmasLevels.size(), 2u);  // the seasonal switch chooses record 0 or 1
    EXPECT_FALSE(game::WorldsConfiguration::Instance()->LoadedWorlds().empty());
}

// Both catalogues (the remote value 2 picks the second) end their first 32 levels in every kind of finish, the
// machine's levels say so, and the run meets mid-level bosses and grunts on the way.
struct ShippedFinishes : ShippedData, ::testing::WithParamInterface<int> {};

TEST_P(ShippedFinishes, TheFirstLevelsEndInEveryKindOfFinish) {
    // Set before Start, since the catalogue is chosen while the scene loads.
    Remote().Ints.AddOrSet("CUSTOM_LEVELS", GetParam());
    Start();
    const game::LevelManager& levels = Levels();
    ASSERT_GE(levels.levels.size(), 32u);
    std::set<std::string> finishes, pieces;
    for (size_t i = 0; i < 32; ++i) {
        const game::LevelData& level = levels.levels[i];
        const std::vector<int> order = game::Level::GetIndicesAsIntArray(level.platformsOrder);
        ASSERT_FALSE(order.empty());
        // The last index of the order is the piece the level ends on. The at call throws on an
        // index outside the table, so a bad record fails the test instead of reading past the end.
        const std::string& finish = levels.levelPlatforms.at(static_cast<size_t>(order.back()));
        finishes.insert(finish);
        // Holds in both directions: a level with the flag must end on the machine, and one that
        // ends on the machine must have the flag.
        EXPECT_EQ(level.punchingMachine, finish == "FinishPunchingMachine") << level.name;
        for (int index : order) pieces.insert(levels.levelPlatforms.at(static_cast<size_t>(index)));
    }
    // Equality of the sets asks for all four finishes and allows no fifth, so an order that ends
    // on an ordinary piece fails here.
    EXPECT_EQ(finishes,
              (std::set<std::string>{"FinishBossFight", "FinishPunchingMachine", "FinishPushWalls", "FinishVictory"}));
    EXPECT_TRUE(pieces.count("MidLevelBoss"));
    EXPECT_TRUE(pieces.count("GruntGang"));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedFinishes, ::testing::Values(5, 2));

TEST_F(ShippedData, TheSecondLevelCatalogueLoadsWholeByTheSwitch) {
    Remote().Ints.AddOrSet("CUSTOM_LEVELS", 2);
    Start();
    EXPECT_EQ(DataErrors(), std::vector<std::string>{});
    EXPECT_GE(Levels().levels.size(), 30u);
    EXPECT_EQ(Levels().levels.front().hero1, Characters::Vexmoor);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// ---------------------------------------------------------------- curves

TEST(DesignerCurve, KeysReadWithOptionalSlopesAndABrokenSlopeKeepsTheCurve) {
    const eng::Json json = eng::Json::parse(R"({
        "eased": [{"time": 0, "value": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0}],
        "step": [{"time": 0, "value": 3, "outTangent": "inf"}, {"time": 1, "value": 5}],
        "plain": [{"time": 0, "value": 1}, {"time": 2, "value": 3}],
        "broken": [{"time": 0, "value": 0, "inTangent": "steep"}]
    })");
    // One reader serves all four curves and gathers the errors, so a fault in one curve doesn't
    // stop the others from being read.
    game::DesignerFields f(json);
    // The broken curve starts as a constant 9, a value absent from the JSON, so finding 9
    // afterwards proves that the failed read left it untouched.
    eng::AnimationCurve eased, step, plain, broken = eng::AnimationCurve::Constant(0, 1, 9);
    f.ReadCurve("eased", eased);
    f.ReadCurve("step", step);
    f.ReadCurve("plain", plain);
    f.ReadCurve("broken", broken);

    // With flat slopes at both ends the curve is 3t² - 2t³; at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, where a straight line would give 0.25.
    EXPECT_FLOAT_EQ(eased.Evaluate(0.25f), 0.15625f);
    // An infinite slope holds the first key's value until the next key, so just before time 1 it
    // is still 3.
    EXPECT_EQ(step.Evaluate(0.99f), 3.0f);
    ASSERT_EQ(plain.keys.size(), 2u);
    // A slope left out stays unset instead of becoming zero, and the segment is then straight:
    // halfway from 1 to 3 is 2. A zero slope would also pass through 2 at the middle, so the keys
    // are checked as well.
    EXPECT_FALSE(plain.keys[0].outTangent.has_value());
    EXPECT_EQ(plain.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(broken.Evaluate(0.5f), 9.0f);
    EXPECT_NE(f.Errors().find("field 'broken'"), std::string::npos) << f.Errors();
    EXPECT_EQ(f.Errors().find("eased"), std::string::npos) << f.Errors();
}

}  // namespace
}  // namespace gametest
