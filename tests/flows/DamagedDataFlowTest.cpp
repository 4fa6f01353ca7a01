/*
 * Damages the game data in one way per case, plays three levels on it and checks that the run
 * still exits with 0, reports its levels done and logs the expected errors. The case table
 * supplies a damage function, which PlayThreeLevels calls between preparing a fresh copy of the
 * data and starting the run. Seed and clock are fixed, so the cases differ only in their damage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "eng/testing/TestWorld.h"
#include "flows/InProcessPlay.h"
#include "flows/OfflineData.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Plays three levels with the autopilot on a copy of the shipped data folder that `damage` has changed.
InProcessRun PlayThreeLevels(const std::function<void(const fs::path&)>& damage) {
    // Data and save folder last only as long as this function; the caller works from the exit code
    // and the captured output.
    eng::testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::copy(QUORL_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    // Three levels offline: the force-internet popup would hold the second.
    SwitchOffForceInternet(data);
    // Damage comes last, so the step before it still works on intact files.
    damage(data);
    return PlayInProcess({"--autopilot", "--offline", "--fast", "--levels", "3", "--seconds", "1800", "--seed", "5",
                          "--clock", "2026-06-15T12:00:00", "--data-dir", data.string(), "--save-dir",
                          (dir.path() / "save").string()});
}

// The temporary stream closes at the end of the statement, so the file is complete on return; any
// earlier content is replaced.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Sets one field of a record file of the data folder.
void SetField(const fs::path& file, const std::string& field, const eng::Json& value) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The file must still be valid JSON here, so this cannot follow a Write that broke it.
    eng::Json json = *eng::ParseJson(text.str());
    json[field] = value;
    Write(file, json.dump(2));
}

TEST(DamagedDataFlow, EveryDamagedFormPlaysThreeLevelsToTheirEndsWithItsErrorLogged) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        std::vector<std::string> logged;  // fragments of the error lines
    };
    // The middle one of the three levels, so the run has to cope with it and then still go on to
    // another.
    const std::string level2 = "LevelsData/Level002.json";
    // In an order, a bare digit is one platform and parentheses hold a longer index: "999" is
    // template 9 three times, "(99)" is template 99 once. The sizes are picked to hit one limit
    // each: 100 ones and "(24)" make 101 platforms in only 104 bytes, while 2000 ones already
    // exceed the 1024 bytes of a string.
    const Case cases[] = {
        // The template every level starts with, cut short: only its piece of each track is missing.
        {"a broken platform template",
         [](const fs::path& d) { Write(d / "LevelPlatforms/00_PickupsThreeLanes.json", R"({"index": 0, "templ)"); },
         {"Asset LevelPlatforms/00_PickupsThreeLanes.json is not valid JSON",
          "LevelPlatforms holds no template of index 0",
          "LevelsData/Level002.json: field 'platformsOrder': index 0 has no platform template; those platforms are "
          "skipped"}},
        // Templates that exist, but none ends the level.
        {"an order without a finish",
         [&](const fs::path& d) { SetField(d / level2, "platformsOrder", "999"); },
         {"platform order \"999\" holds no finish line; the victory finish ends the level"}},
        {"an order naming templates that do not exist",
         [&](const fs::path& d) { SetField(d / level2, "platformsOrder", "0(99)(98)(24)"); },
         {"LevelsData/Level002.json: field 'platformsOrder': index 99, 98 has no platform template; those platforms "
          "are skipped"}},
        {"an order naming no template at all",
         [&](const fs::path& d) { SetField(d / level2, "platformsOrder", "(99)"); },
         {"LevelsData/Level002.json: field 'platformsOrder': index 99 has no platform template; the level is left "
          "out"}},
        {"a 10.5 MB order",
         [&](const fs::path& d) { SetField(d / level2, "platformsOrder", std::string(10'500'000, '9')); },
         {"Asset LevelsData/Level002.json is 10500", "bytes, past the limit of 1048576; it is not read"}},
        {"an order of more platforms than a level builds",
         [&](const fs::path& d) { SetField(d / level2, "platformsOrder", std::string(100, '1') + "(24)"); },
         {"Asset LevelsData/Level002.json: field 'platformsOrder': 101 platforms, past the limit of 100"}},
        {"a string field past its limit",
         [&](const fs::path& d) { SetField(d / level2, "platformsOrder", std::string(2000, '1')); },
         {"Asset LevelsData/Level002.json: field 'platformsOrder': a string of 2000 bytes, past the limit of 1024"}},
        {"a 1 MB mission string",
         [](const fs::path& d) {
             std::ifstream in(d / "Missions/Missions.json");
             std::stringstream text;
             text << in.rdbuf();
             std::string missions = text.str();
             // Steps over the colon, the space and the opening quote, so the filler lands inside
             // the first string value: in "id": "Gem" the colon is at 4 and the insertion at 7,
             // before the G. The file needs exactly one space after that colon.
             const size_t quote = missions.find(": \"") + 3;
             missions.insert(quote, std::string(1'000'000, 'x'));
             Write(d / "Missions/Missions.json", missions);
         },
         {"Missions/Missions.json", "a string of 100", "bytes, past the limit of 1024"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InProcessRun run = PlayThreeLevels(c.damage);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("levels done"), std::string::npos) << run.out;
        // Fragments are searched for separately, in no set order. Splitting a message leaves out
        // digits that depend on the rest of the file, as in "is 10500" for a size slightly above
        // 10,500,000.
        for (const std::string& fragment : c.logged)
            EXPECT_NE(run.err.find(fragment), std::string::npos) << fragment << "\n" << run.err;
    }
}

}  // namespace
}  // namespace app
