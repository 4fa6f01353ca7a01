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
#include "game/flow/SaveGameManager.h"

namespace app {
namespace {

constexpr const char* kClock = "2026-06-15T12:00:00";

struct PlayedRun {
    int exitCode = -1;
    std::string out, err, traceText;
    std::vector<eng::Json> records;
    int savedLevelIndex = -1;
    int savedCrystals = -1;

    std::vector<std::string> Phases(std::string_view machine) const {
        std::vector<std::string> phases;
        for (const auto& r : records)
            if (r["kind"] == "phase" && r["machine"] == machine) phases.push_back(r["phase"]);
        return phases;
    }
    int Sounds(std::string_view type) const {
        int n = 0;
        for (const auto& r : records)
            if (r["kind"] == "sound" && r.contains("type") && r["type"] == type) ++n;
        return n;
    }
    // Frame of the first record of `kind` whose `field` is `value`, or -1.
    int64_t FrameOf(std::string_view kind, std::string_view field, std::string_view value) const {
        for (const auto& r : records)
            if (r["kind"] == kind && r.contains(field) && r[std::string(field)] == value)
                return r["frame"].get<int64_t>();
        return -1;
    }
};

// `quorl-runner play <args>` in-process, saving in `save`; the saved store is read after the run has quit.
PlayedRun Play(std::vector<std::string> args, const std::filesystem::path& save) {
    eng::testing::TempDir dir;
    const auto trace = dir.path() / "t.jsonl";
    args.insert(args.end(), {"--trace", trace.string(), "--save-dir", save.string()});
    const InProcessRun played = PlayInProcess(std::move(args));
    PlayedRun run;
    run.exitCode = played.exitCode;
    run.out = played.out;
    run.err = played.err;
    std::ifstream in(trace, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    run.traceText = text.str();
    std::istringstream lines(run.traceText);
    for (std::string line; std::getline(lines, line);)
        if (auto parsed = eng::ParseJson(line, nullptr)) run.records.push_back(*parsed);
    const eng::PrefsStore saved(save / eng::PrefsStore::kFileName);
    run.savedLevelIndex = saved.GetInt(game::SaveGameManager::kLevelIndexKey, -1);
    run.savedCrystals = saved.GetInt(game::SaveGameManager::kCrystalsKey, -1);
    return run;
}

// The same with a fresh save folder.
PlayedRun Play(std::vector<std::string> args) {
    eng::testing::TempDir dir;
    return Play(std::move(args), dir.path() / "save");
}

const std::vector<std::string> kFirstLevel = {"--autopilot", "--offline", "--fast", "--levels", "1",   "--seconds",
                                              "120",         "--seed",    "7",      "--clock",  kClock};

TEST(FirstLevelFlow, TheAutopilotAssemblesTheLevelHeroAndWinsTheFirstLevel) {
    const PlayedRun run = Play(kFirstLevel);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("level 1 won"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("levels done"), std::string::npos) << run.out;

    const auto phases = run.Phases("GameManager SM");
    const auto gameplay = std::find(phases.begin(), phases.end(), "Gameplay");
    ASSERT_NE(gameplay, phases.end());
    const auto success = std::find(gameplay, phases.end(), "LevelSuccess");
    ASSERT_NE(success, phases.end());
    // The success screen's continue leads back to the menu, where the run stops.
    EXPECT_NE(std::find(success, phases.end(), "Menu"), phases.end());
    EXPECT_EQ(phases.back(), "Menu");
    EXPECT_EQ(std::find(phases.begin(), phases.end(), "LevelFailure"), phases.end());

    // The win is reported once, for the first level, while the level is played.
    const int64_t started = run.FrameOf("phase", "phase", "Gameplay");
    const int64_t completed = run.FrameOf("analytics", "event", "level_completed");
    ASSERT_GE(completed, 0);
    EXPECT_GT(completed, started);
    for (const auto& r : run.records) {
        if (r["kind"] == "analytics" && r["event"] == "level_completed") {
            EXPECT_EQ(r["level_id"], 1);
        }
    }

    // Six slots filled from the level hero's parts alone, then the transformation.
    EXPECT_GE(run.Sounds("Game_CollectGood"), 6);
    EXPECT_EQ(run.Sounds("Game_CollectBad"), 0);
    EXPECT_EQ(run.Sounds("Game_TransformationComplete"), 1);

    // Quitting at the menu saved the next level and the first level's gems.
    EXPECT_EQ(run.savedLevelIndex, 1);
    EXPECT_GE(run.savedCrystals, 60);
}

TEST(FirstLevelFlow, TheSameSeedAndClockPlayTheSameLevel) {
    const PlayedRun first = Play(kFirstLevel);
    const PlayedRun second = Play(kFirstLevel);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_FALSE(first.traceText.empty());
    EXPECT_TRUE(first.traceText == second.traceText) << "two runs with the same seed and clock differ";
}

TEST(FirstLevelFlow, TheNextRunFromTheSameSaveEndsTheSecondLevel) {
    eng::testing::TempDir dir;
    // Offline, the second level is the force-internet popup's: switched off for this run of two levels.
    std::vector<std::string> args = kFirstLevel;
    args.insert(args.end(), {"--data-dir", DataWithoutForceInternet().string()});
    ASSERT_EQ(Play(args, dir.path() / "save").exitCode, 0);
    // The second level ends on the push finish; whatever its outcome, the run reports it and stops.
    const PlayedRun next = Play(args, dir.path() / "save");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("level 2 "), std::string::npos) << next.out;
    EXPECT_NE(next.out.find("levels done"), std::string::npos) << next.out;
    EXPECT_EQ(next.Sounds("Game_CollectBad"), 0);
}

}  // namespace
}  // namespace app
