/*
 * Plays whole runs of the runner in the test's process and judges them afterwards by what they
 * leave behind: exit code, captured output, the JSON-lines trace and the saved prefs. Play adds
 * the clock, trace and save paths to a test's arguments and parses the trace into a PlayedRun,
 * whose helpers look up event times and saved values. The cases are an offline run held by the
 * popup, an online run without it, and an offline run frozen by a different popup that the
 * autopilot presses away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autopilot.h"
#include "eng/json/Json.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "flows/InProcessPlay.h"
#include "flows/OfflineData.h"
#include "meta/forceinternet/UIForceInternetPopup.h"

namespace app {
namespace {

constexpr const char* kClock = "2026-06-15T12:00:00";

// Holds only paths and parsed records: `save` points into the caller's TempDir, so Saved must be
// called while that folder still exists.
struct PlayedRun {
    InProcessRun played;
    std::vector<eng::Json> records;
    std::filesystem::path save;

    // The design events of that name, in order: their times and values.
    std::vector<std::pair<double, double>> DesignEvents(const std::string& name) const {
        std::vector<std::pair<double, double>> found;
        for (const auto& r : records)
            if (r["kind"] == "analytics" && r.value("event_name", std::string()) == name)
                found.emplace_back(r["time"].get<double>(), r["dimensions"]["score"].get<double>());
        return found;
    }
    // The first match wins, and -1 stands for no match, since run times are not negative.
    double TimeOf(const std::string& kind, const std::string& field, const std::string& value) const {
        for (const auto& r : records)
            if (r["kind"] == kind && r.value(field, std::string()) == value) return r["time"].get<double>();
        return -1;
    }
    // Opens the prefs file anew on each call, so it reads what the finished run wrote to disk. The
    // default of -1 tells a missing key from a saved 0.
    int Saved(std::string_view key) const { return eng::PrefsStore(save / eng::PrefsStore::kFileName).GetInt(key, -1); }
};

PlayedRun Play(std::vector<std::string> args, const eng::testing::TempDir& dir) {
    PlayedRun run;
    run.save = dir.path() / "save";
    const auto trace = dir.path() / "t.jsonl";
    // These go after the test's own arguments, and the fixed clock keeps the date out of the
    // result.
    args.insert(args.end(), {"--clock", kClock, "--trace", trace.string(), "--save-dir", run.save.string()});
    run.played = PlayInProcess(std::move(args));
    std::ifstream in(trace);
    // The trace is read only after the run has returned; lines that do not parse are skipped.
    for (std::string line; std::getline(in, line);)
        if (auto parsed = eng::ParseJson(line)) run.records.push_back(*parsed);
    return run;
}

TEST(ForceInternetFlow, OfflineTheSecondLevelIsHeldUntilTheRunEndsNamingThePopup) {
    eng::testing::TempDir dir;
    const PlayedRun run = Play({"--autopilot", "--offline", "--fast"}, dir);
    EXPECT_EQ(run.played.exitCode, 3) << run.played.out << run.played.err;
    // The won level is reported on the output stream, the popup and its config key on the error
    // stream.
    EXPECT_NE(run.played.out.find("level 1 won"), std::string::npos) << run.played.out;
    EXPECT_NE(run.played.err.find("force-internet popup"), std::string::npos) << run.played.err;
    EXPECT_NE(run.played.err.find("\"FORCEINTERNET_ENABLED\""), std::string::npos) << run.played.err;

    // Opened by the second level's build, once the first was won.
    const double won = run.TimeOf("analytics", "event", "level_completed");
    const auto opened = run.DesignEvents("ForceInternet:Opened");
    // An assert, because opened[0] is read below and would be out of range on an empty list.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_GT(opened[0].first, won);
    EXPECT_EQ(run.Saved(meta::UIForceInternetPopup::kHasShownAtLeastOnceKey), 1);
    // Levels are counted from 1 here, as in the event name below, so 2 is the second level.
    EXPECT_EQ(run.Saved(meta::UIForceInternetPopup::kPreviousShownLevelKey), 2);

    // A player's few presses, each after the test before it and a reading time.
    const auto taps = run.DesignEvents("ForceInternet:TryAgainCount:Level_2");
    ASSERT_EQ(taps.size(), static_cast<size_t>(Autopilot::kTryAgainPresses));
    for (size_t i = 0; i < taps.size(); ++i) {
        // The score carries a running count: 1 for the first press, 2 for the second.
        EXPECT_EQ(taps[i].second, static_cast<double>(i + 1));
        // The first press is timed from the opening, later ones from a second after the previous
        // press. After a press at 20.0, the next may come no earlier than 21.0 plus kPopupReadMin;
        // the 1e-6 absorbs rounding in the recorded times.
        const double since = i == 0 ? opened[0].first : taps[i - 1].first + 1.0;
        EXPECT_GE(taps[i].first - since, Autopilot::kPopupReadMin - 1e-6) << "press " << i + 1;
    }
    EXPECT_EQ(run.Saved(meta::UIForceInternetPopup::kTryAgainCountKey), Autopilot::kTryAgainPresses);
    // Nothing behind the popup was played: no second level started.
    int starts = 0;
    // Adds 1 for a match and 0 otherwise; `event` is looked up only on analytics records.
    for (const auto& r : run.records) starts += r["kind"] == "analytics" && r["event"] == "level_started";
    EXPECT_EQ(starts, 1);
}

TEST(ForceInternetFlow, OnlineTheSameRunPlaysOn) {
    eng::testing::TempDir dir;
    // Two levels are asked for, so the run has to get past the second level's build, the point
    // where the offline run is held.
    const PlayedRun run = Play({"--autopilot", "--fast", "--levels", "2", "--liveops-url", "http://127.0.0.1:9/"}, dir);
    EXPECT_EQ(run.played.exitCode, 0) << run.played.err;
    EXPECT_NE(run.played.out.find("levels done"), std::string::npos) << run.played.out;
    EXPECT_TRUE(run.DesignEvents("ForceInternet:Opened").empty());
}

// The connection check's popup freezes the game; the autopilot presses its button, and the level goes on.
TEST(ForceInternetFlow, TheAutopilotPressesTheNoConnectionPopupsButton) {
    eng::testing::TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    // SetDefaultAnswer rewrites the answer file in place, so the test works on its own copy of the
    // source data.
    std::filesystem::copy(QUORL_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
    SetDefaultAnswer(data, "CHECK_CONNECTION_POPUP", true);
    // Without this the force-internet popup would hold the run at the second level, the very level
    // whose end is checked below.
    SwitchOffForceInternet(data);
    const PlayedRun run =
        Play({"--autopilot", "--offline", "--fast", "--seconds", "75", "--data-dir", data.string()}, dir);
    EXPECT_EQ(run.played.exitCode, 0) << run.played.err;
    std::vector<std::pair<std::string, double>> popup;
    for (const auto& r : run.records)
        if (r["kind"] == "popup" && r["object"] == "NoConnectionPopup")
            popup.emplace_back(r["op"].get<std::string>(), r["time"].get<double>());
    // At least one show and one hide are needed; later pairs are allowed, and only the first is
    // checked.
    ASSERT_GE(popup.size(), 2u);
    EXPECT_EQ(popup[0].first, "show");
    EXPECT_NEAR(popup[0].second, 35.0, 1.0);
    EXPECT_EQ(popup[1].first, "hide");
    EXPECT_LT(popup[1].second - popup[0].second, Autopilot::kPopupReadMax + 0.5);
    // The game ran again: the second level, under way when the popup showed, ended.
    double secondEnded = -1;
    // Keeps the last match. If the level never completed, the value stays -1 and the comparison
    // below fails.
    for (const auto& r : run.records)
        if (r["kind"] == "analytics" && r["event"] == "level_completed" && r["level_id"] == 2)
            secondEnded = r["time"].get<double>();
    EXPECT_GT(secondEnded, popup[1].second);
}

}  // namespace
}  // namespace app
