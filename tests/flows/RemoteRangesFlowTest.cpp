#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/json/Json.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "flows/InProcessPlay.h"
#include "flows/WholeGame.h"
#include "game/flow/SaveGameManager.h"
#include "game/services/PEXOKeys.h"
#include "sdk/support/LiveOpsServer.h"

namespace app {
namespace {

struct Range {
    bool integer = false;
    double min = 0, max = 0;
};

template <class T>
std::optional<std::pair<double, double>> Ends(const game::pexo::RangedDefault<T>& r) {
    return std::pair{static_cast<double>(r.min), static_cast<double>(r.max)};
}
template <class T>
std::optional<std::pair<double, double>> Ends(const T&) {
    return std::nullopt;
}

// The range the key table gives `key`, so the test follows the table.
std::optional<Range> RangeOf(std::string_view key) {
    using namespace game::pexo;
#define QUORL_RANGE_ROW(type, name, value, ...) \
    if (key == name)                            \
        if (const auto ends = Ends(value)) return Range{std::string_view(#type) == "Int", ends->first, ends->second};
    QUORL_PEXO_KEYS(QUORL_RANGE_ROW)
#undef QUORL_RANGE_ROW
    return std::nullopt;
}

InProcessRun Play(std::vector<std::string> args, const std::filesystem::path& saveDir) {
    args.insert(args.end(), {"--save-dir", saveDir.string()});
    return PlayInProcess(std::move(args));
}

// Level 6 played on a remote value: a first run fetches it and keeps it, as a player's earlier session would, and
// the next run plays level 6 with the autopilot on it (the runner's speeds take the kept value at start).
InProcessRun PlayLevelSixOn(const std::string& key, const eng::Json& value) {
    eng::testing::TempDir dir;
    const auto save = dir.path() / "save";
    sdktest::LiveOpsServer server;
    server.Script({{200, "application/json", sdktest::LiveOpsServer::ConfigAnswer("h1", {{key, value}})}});
    const InProcessRun fetch = Play({"--autopilot", "--fast", "--levels", "1", "--seconds", "900", "--clock",
                                     "2026-06-15T12:00:00", "--liveops-url", server.Url()},
                                    save);
    EXPECT_EQ(fetch.exitCode, 0) << fetch.out << fetch.err;
    {
        eng::PrefsStore store(save / eng::PrefsStore::kFileName);
        store.SetInt(game::SaveGameManager::kLevelIndexKey, 5);
        EXPECT_TRUE(store.Save());
    }
    return Play({"--autopilot", "--fast", "--levels", "1", "--seconds", "900", "--clock", "2026-06-15T12:30:00",
                 "--liveops-url", server.Url()},
                save);
}

TEST(RemoteRangesFlow, ALevelPlaysToItsEndAtEachEndOfEveryRangeThatMovesTheRunnerTheFinishOrTheTimers) {
    // The values that once stalled level 6 are refused now, with the range warning.
    for (const auto& [key, value] : {std::pair{"CHARACTER_SPEED_MULTIPLIER", 0.1}, {"SENSITIVITY_LEVEL", 0.05}}) {
        SCOPED_TRACE(std::string(key) + " = " + std::to_string(value));
        const InProcessRun run = PlayLevelSixOn(key, value);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.err.find(std::string("Remote value ") + key), std::string::npos) << run.err;
    }

    // The speeds and steering of the runner, the finish's push, the pickups' size, the camera, and every timer.
    std::vector<const char*> keys = {"CHARACTER_SPEED_MULTIPLIER", "SENSITIVITY_LEVEL"};
    if (kWholeGameRuns)
        keys.insert(keys.end(), {"EOL_SPEED", "COLLECTABLE_SIZE_MULTIPLIER", "CAMERA_ANGLE", "IS_PRESSURE", "AFK_TIMER",
                                 "AFK_IS_TIMER", "CHECK_CONNECTION_INTERVAL", "FORCEINTERNET_CHECK_TIMER",
                                 "MISSION_TIMER_VALUE_IN_SEC", "UNLOCKING_TIME_FOR_CHARACTER"});
    for (const char* key : keys) {
        const std::optional<Range> range = RangeOf(key);
        ASSERT_TRUE(range) << key;
        for (const double end : {range->min, range->max}) {
            SCOPED_TRACE(std::string(key) + " = " + std::to_string(end));
            const eng::Json value = range->integer ? eng::Json(static_cast<int64_t>(end)) : eng::Json(end);
            const InProcessRun run = PlayLevelSixOn(key, value);
            EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
            EXPECT_NE(run.out.find("levels done"), std::string::npos) << run.out;
            EXPECT_EQ(run.err.find(std::string("Remote value ") + key), std::string::npos) << run.err;
        }
    }
}

}  // namespace
}  // namespace app
