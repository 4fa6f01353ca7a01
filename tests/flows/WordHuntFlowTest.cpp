#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "eng/json/Json.h"
#include "eng/prefs/Prefs.h"
#include "eng/testing/TestWorld.h"
#include "flows/InProcessPlay.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/LevelManager.h"
#include "meta/wordhunt/WordHuntManager.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// The word hunt switched on, from the second level: the player picks up the letters it sees on the tracks, a
// completed word's reward screen opens at the level's end and the reward is claimed; the run plays on.
TEST(WordHuntFlow, LettersPickedUpFromTheSecondLevelOnCompleteTheWordWhoseRewardIsClaimed) {
    support::GameWorld world;
    Autopilot autopilot{5};
    world.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, 1);
    world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    world.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    Orbane::Config::PexoDatabase().Booleans.AddOrSet("WORD_HUNT_IS_ACTIVE", true);
    // Offline there is no video: the plain claim is offered.
    Orbane::Config::PexoDatabase().Booleans.AddOrSet("WORD_HUNT_RV_ENABLED_TO_CLAIM_REWARD", false);
    world.LoadSceneNow(support::kSplashScene);

    bool claimed = false;
    for (int frame = 0; frame < 150 * 60 && !claimed; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
        claimed = eng::Prefs::GetInt(meta::WordHuntManager::kHasClaimedAnyRewardKey) == 1;
    }
    ASSERT_TRUE(claimed);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Claiming 100 gems."), 1);
    // The hunt's letters, panel, reward screen and claim reach every collaborator they require in the game scene.
    EXPECT_EQ(world.MissingCollaborators(), std::vector<std::string>{});
    EXPECT_EQ(eng::Prefs::GetInt(meta::WordHuntManager::kCurrentRewardIndexKey), 1);
    EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey), "");
    // The game goes on to the next level.
    world.Run(20.0f);
    EXPECT_GE(game::LevelManager::Instance()->CurrentLevelIndex(), 2);
}

// The whole program with the hunt switched on through a copy of the data folder's default answer: each of the
// hunt's events is one trace record (its name both the record's `event` and its `event_name`), and the first word
// takes more than one letter level, the tracks carrying only a few letters each; its reward is claimed once the
// claim control has come in.
TEST(WordHuntFlow, APlayedRunSendsEachEventOnceAndTheFirstWordTakesMoreThanOneLevel) {
    eng::testing::TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    std::filesystem::copy(QUORL_TEST_DATA_DIR, data, std::filesystem::copy_options::recursive);
    const std::filesystem::path answer = data / "Verdex" / "default-response-data.json";
    std::stringstream text;
    text << std::ifstream(answer).rdbuf();
    std::string json = text.str();
    const size_t config = json.find("\"Config\": {");
    ASSERT_NE(config, std::string::npos);
    json.insert(config + 11,
                "\"WORD_HUNT_IS_ACTIVE\": true, \"WORD_HUNT_RV_ENABLED_TO_CLAIM_REWARD\": false, "
                "\"FORCEINTERNET_ENABLED\": false,");
    std::ofstream(answer, std::ios::trunc) << json;

    const auto trace = dir.path() / "trace.jsonl";
    const InProcessRun run =
        PlayInProcess({"--autopilot", "--offline", "--fast", "--levels", "4", "--seed", "3", "--data-dir",
                       data.string(), "--save-dir", (dir.path() / "save").string(), "--trace", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::map<std::string, int> sent;
    int letterLevelsBeforeFirstWord = -1;
    int letterLevels = 0;
    int claimLogs = 0;
    double grownAt = -1, claimedAt = -1;
    std::ifstream in(trace, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const auto record = eng::ParseJson(line);
        if (!record) continue;
        if (record->value("kind", "") == "log" && record->value("message", "") == "Claiming 100 gems.") {
            ++claimLogs;
            claimedAt = record->value("time", 0.0);
        }
        if (record->value("kind", "") == "wordHunt" && record->value("op", "") == "button" &&
            record->value("object", "") == "ClaimButton" && grownAt < 0)
            grownAt = record->value("time", 0.0);
        const std::string event = record->value("event", "");
        if (record->value("kind", "") != "analytics" || !event.starts_with("WordHunt:")) continue;
        EXPECT_EQ(record->value("event_name", ""), event);
        ++sent[event];
        letterLevels += event.starts_with("WordHunt:TimeSpent:");
        if (event == "WordHunt:WordCollected:HERO" && letterLevelsBeforeFirstWord < 0)
            letterLevelsBeforeFirstWord = letterLevels;
    }
    EXPECT_EQ(sent["WordHunt:WordStarted:HERO"], 1);
    EXPECT_EQ(sent["WordHunt:WordCollected:HERO"], 1);
    EXPECT_EQ(sent["WordHunt:RewardClaimed:WordHuntGems100"], 1);
    EXPECT_EQ(claimLogs, 1);
    // The player taps the claim a reaction time after it has grown in, not while it is still too small to see.
    ASSERT_GE(grownAt, 0);
    EXPECT_GE(claimedAt - grownAt, Autopilot::kReactionSeconds);
    EXPECT_GE(letterLevelsBeforeFirstWord, 2);
    for (const char* letter : {"H", "E", "R", "O"})
        EXPECT_EQ(sent[std::string("WordHunt:LettersCollected:") + letter], 1) << letter;
}

}  // namespace
}  // namespace app
