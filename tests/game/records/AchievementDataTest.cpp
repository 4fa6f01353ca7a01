/*
 * Holds the achievement catalogue to two promises: the shipped data has a mission for each key the
 * test lists, and damaged data gives an empty list and a logged error. The damaged texts are rows
 * of a table that feed one parameterised test, which writes a row into a temporary data root. Both
 * tests read through AchievementData::Load(), which takes its data from the root the current world
 * points to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "eng/testing/TestWorld.h"
#include "game/kit/Characters.h"
#include "game/records/AchievementData.h"
#include "support/GameWorld.h"

namespace {

using game::AchievementData;

TEST(AchievementDataShipped, ListsEveryKeyTheGameAdvances) {
    support::GameWorld world;
    const AchievementData data = AchievementData::Load();
    std::vector<std::string> keys = {"BrkWall", "BdyPart", "BdyPrtTans", "GemCol", "Key",    "CrimHit", "Boss",
                                     "Finish",  "BnsLvl",  "UnlkItm",    "Upg",    "UseKey", "WatchAd"};
    // Hero numbers run from 1 to 14, so with the 13 fixed keys there are 27 in all.
    for (int hero = 1; hero <= 14; ++hero)
        keys.push_back("5Times" + std::string(game::CharactersName(static_cast<game::Characters>(hero))));
    for (const std::string& key : keys) {
        const auto found = std::find_if(data.AchievementList.begin(), data.AchievementList.end(),
                                        [&](const auto& mission) { return mission.Key == key; });
        EXPECT_NE(found, data.AchievementList.end()) << key;
    }
    // The keys are distinct and each was looked up above, so equal sizes also rule out a surplus
    // mission.
    EXPECT_EQ(data.AchievementList.size(), keys.size());
    EXPECT_GT(data.finalPrizeAmount, 0);
    EXPECT_EQ(data.tiersNames.size(), 6u);
}

struct BrokenCase {
    const char* name;
    const char* text;
    const char* logged;
};

const BrokenCase kBroken[] = {
    {"NotJson", "{\"AchievementList\": [", "Missions/Missions"},
    {"NoList", "{\"finalPrizeAmount\": 10}", "AchievementList"},
    {"EmptyKey", R"({"AchievementList": [{"Key": "", "EasyProgressGoal": 3}]})", "'Key'"},
    {"ZeroGoal", R"({"AchievementList": [{"Key": "GemCol", "EasyProgressGoal": 0}]})", "'EasyProgressGoal'"},
    {"TwiceListed", R"({"AchievementList": [{"Key": "GemCol"}, {"Key": "GemCol"}]})", "listed twice"},
    {"WrongKind", R"({"AchievementList": [{"Key": "GemCol", "ValueOfReward": "lots"}]})", "ValueOfReward"},
};

struct AchievementDataBroken : ::testing::TestWithParam<BrokenCase> {};

TEST_P(AchievementDataBroken, IsLoggedAndGivesNoMissions) {
    const BrokenCase& c = GetParam();
    support::GameWorld world;
    eng::testing::TempDir root;
    // The root has to move before Load(), or the shipped missions would be read instead.
    world.Assets().SetRoot(root.path());
    std::filesystem::create_directories(root.path() / "Missions");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load().
    std::ofstream(root.path() / "Missions" / "Missions.json") << c.text;
    const AchievementData data = AchievementData::Load();
    // One bad mission costs the whole list: in TwiceListed the first GemCol is dropped too.
    EXPECT_TRUE(data.AchievementList.empty());
    EXPECT_TRUE(world.LoggedErrorContaining({c.logged})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Files, AchievementDataBroken, ::testing::ValuesIn(kBroken),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
