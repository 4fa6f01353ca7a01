/*
 * Plays three levels in-process with the autopilot on a private copy of the data folder whose
 * "CITY_BUILDER" default answer is set to true, then counts the "City:" analytics events in the
 * trace the run wrote. The data has to be changed before PlayInProcess starts, and the trace is
 * read only after it has returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "eng/testing/TestWorld.h"
#include "flows/InProcessPlay.h"
#include "flows/OfflineData.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The design events of a trace file, in order.
std::vector<std::string> DesignEvents(const fs::path& trace, const std::string& prefix) {
    std::vector<std::string> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto record = eng::ParseJson(line);
        // Lines that do not parse and records of other kinds are passed over, so a trace that
        // could not be opened gives an empty list and shows up as failed counts.
        if (!record || record->value("kind", "") != "analytics") continue;
        const std::string event = record->value("event", "");
        // Searching backwards from position 0 can match only at the very start: "City:" takes
        // "City:TimeSpent" but not an event that holds "City:" further on.
        if (event.rfind(prefix, 0) == 0) events.push_back(event);
    }
    return events;
}

TEST(CityBuilderFlow, WithTheSwitchOnTheAutopilotVisitsTheCityAfterTheSecondLevelAndBuildsTheHouse) {
    eng::testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::copy(QUORL_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    SetDefaultAnswer(data, "CITY_BUILDER", true);
    SwitchOffForceInternet(data);
    const fs::path trace = dir.path() / "trace.jsonl";

    const InProcessRun run =
        PlayInProcess({"--autopilot", "--offline", "--fast", "--levels", "3", "--seconds", "1800", "--seed", "5",
                       "--clock", "2026-06-15T12:00:00", "--data-dir", data.string(), "--save-dir",
                       (dir.path() / "save").string(), "--trace", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("continues at level 4"), std::string::npos) << run.out;

    const std::vector<std::string> city = DesignEvents(trace, "City:");
    // Two visits (after the second and the third level): the first is the tutorial, which builds the house.
    EXPECT_EQ(std::count(city.begin(), city.end(), "City:NPCCollected"), 2);
    EXPECT_EQ(std::count(city.begin(), city.end(), "City:Buildings:House"), 1);
    EXPECT_EQ(std::count(city.begin(), city.end(), "City:GoNextLevelButton"), 2);
    // Two visits but one such event: the first visit is entered without it.
    EXPECT_EQ(std::count(city.begin(), city.end(), "City:GotoCityButton"), 1) << "the second visit is proposed";
    EXPECT_EQ(std::count(city.begin(), city.end(), "City:TimeSpent"), 2);
}

}  // namespace
}  // namespace app
