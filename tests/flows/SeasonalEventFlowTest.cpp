/*
 * Runs the whole program in process against an edited copy of the data folder, once with the clock
 * inside the season and once after it. Each clock gets a short start and then a longer autopilot
 * run over the same save folder, and the saved preferences are read back from disk after each run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "flows/InProcessPlay.h"
#include "flows/OfflineData.h"
#include "game/meta/ChristmasManager.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped data whose default remote answer turns every seasonal switch on.
fs::path SeasonalData(const fs::path& dir) {
    const fs::path data = dir / "data";
    fs::copy(QUORL_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    for (const char* key : {"CHRISTMAS_UI", "CHRISTMAS_MISSION", "CHRISTMAS_SPECIAL_LEVEL_PANEL"})
        SetDefaultAnswer(data, key, true);
    // Offline, the force-internet popup can hold the menu from the second level on, and the longer
    // run has to get past it.
    SwitchOffForceInternet(data);
    return data;
}

TEST(SeasonalEventFlow, InTheSeasonTheFirstStartOpensLevelOneThenItIsPlayedAndPresentsCountAfterItNothingIsWritten) {
    eng::testing::TempDir dir;
    const fs::path data = SeasonalData(dir.path());
    struct Case {
        const char* clock;
        bool season;
    };
    for (const Case c : {Case{"2022-12-20T10:00:00", true}, Case{"2023-01-09T00:00:00", false}}) {
        SCOPED_TRACE(c.clock);
        // One folder per clock, "save-in" and "save-after", so keys written in the season cannot
        // show up in the later case.
        const fs::path save = dir.path() / (std::string("save-") + (c.season ? "in" : "after"));
        auto play = [&](std::vector<std::string> more) {
            std::vector<std::string> args = {"--autopilot", "--offline",   "--fast",     "--clock",    c.clock,
                                             "--data-dir",  data.string(), "--save-dir", save.string()};
            args.insert(args.end(), more.begin(), more.end());
            const InProcessRun run = PlayInProcess(args);
            // A failed assertion returns from this lambda alone, so the checks after the call are
            // still reached.
            ASSERT_EQ(run.exitCode, 0) << run.err;
        };
        // The start alone, before the player has pressed anything.
        play({"--seconds", "0.4"});
        {
            // The block closes this store before the second run uses the same save folder.
            eng::PrefsStore store(save / eng::PrefsStore::kFileName);
            EXPECT_EQ(store.HasKey(game::ChristmasManager::StateKey(0)), c.season);
            if (c.season) {
                EXPECT_EQ(store.GetInt(game::ChristmasManager::StateKey(0)), 2);
                EXPECT_EQ(store.GetInt(game::ChristmasManager::StateKey(1)), 0);
            }
        }
        // The autopilot plays the playable seasonal level from the menu, then the next levels.
        play({"--levels", "2", "--seconds", "600"});
        eng::PrefsStore store(save / eng::PrefsStore::kFileName);
        EXPECT_EQ(store.HasKey(game::ChristmasManager::StateKey(0)), c.season);
        if (c.season) {
            // Playing moves state 0 from 2 to 3 and state 1 from 0 to 1.
            EXPECT_EQ(store.GetInt(game::ChristmasManager::StateKey(0)), 3);
            EXPECT_EQ(store.GetInt(game::ChristmasManager::StateKey(1)), 1);
            EXPECT_GT(store.GetInt(game::ChristmasManager::kPresentsKey), 0) << "presents were collected in the levels";
        } else {
            EXPECT_EQ(store.GetInt(game::ChristmasManager::kPresentsKey), 0);
        }
    }
}

}  // namespace
}  // namespace app
