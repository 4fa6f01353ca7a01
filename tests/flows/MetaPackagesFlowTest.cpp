/*
 * Runs the game twice over the same save folder and checks that the package's installed event is
 * sent in the first run only. PlayAndFind plays a run and returns the matching analytics records
 * from its trace; between the runs the test checks the saved key that marks the event as sent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "flows/InProcessPlay.h"

namespace app {
namespace {

const std::string kInstalledEvent = "InternalPackage:AFKTimer:1:Installed";
const std::string kInstalledKey = "PackageAnalytics_QuorlGames.MetaSytems.AFKTimer_Installed";

// Plays `quorl-runner play` in-process for a few game seconds over `saveDir`; the trace's analytics records named
// `event`.
std::vector<eng::Json> PlayAndFind(const std::filesystem::path& saveDir, const std::filesystem::path& trace,
                                   const std::string& event) {
    // Both runs use the same clock and length, so the state of the save is what sets them apart.
    const InProcessRun run = PlayInProcess({"--offline", "--fast", "--seconds", "12", "--clock", "2026-06-15T12:00:00",
                                            "--save-dir", saveDir.string(), "--trace", trace.string()});
    // An expectation rather than an assert, since a fatal assertion cannot be used in a function
    // that returns a value.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<eng::Json> found;
    std::ifstream in(trace, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        auto record = eng::ParseJson(line);
        if (record && record->value("kind", "") == "analytics" && record->value("event", "") == event)
            found.push_back(*record);
    }
    return found;
}

TEST(MetaPackagesFlow, AFreshSaveReportsTheAfkTimerInstalledOnceAndTheNextRunNoMore) {
    eng::testing::TempDir dir;
    const auto saveDir = dir.path() / "save";

    const auto first = PlayAndFind(saveDir, dir.path() / "first.jsonl", kInstalledEvent);
    // Stops the test on an empty list, as first[0] is read next.
    ASSERT_EQ(first.size(), 1u);
    // Recorded as the SDK's analytics record a design event.
    EXPECT_EQ(first[0].value("category", ""), "design_event");
    EXPECT_EQ(first[0].value("event_name", ""), kInstalledEvent);
    EXPECT_TRUE(first[0].contains("dimensions"));
    EXPECT_EQ(eng::PrefsStore(saveDir / eng::PrefsStore::kFileName).GetInt(kInstalledKey), 1);

    // The save is kept but the trace is a new file, so the first run's event cannot be counted
    // again.
    EXPECT_TRUE(PlayAndFind(saveDir, dir.path() / "second.jsonl", kInstalledEvent).empty());
}

}  // namespace
}  // namespace app
