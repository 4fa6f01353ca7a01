/*
 * Plays two runs over one save folder, with the wall clock set about six hours later for the
 * second, to follow the idle room's chest from its first wait to its claim. The first run opens
 * the room and saves the next claim time; the second finds the chest ready, claims it and saves a
 * later time. Results are read from each run's own trace, through FirstText and a scan for the
 * chest's animation, and from the prefs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "eng/core/Time.h"
#include "eng/json/Json.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "flows/InProcessPlay.h"
#include "flows/OfflineData.h"
#include "meta/idleroom/IdleRoom.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Copies the source data before changing it, then turns the room on. The force-internet popup is
// turned off because both runs are offline and the first has to pass the second level.
fs::path DataWithIdleBox(const fs::path& dir) {
    const fs::path data = dir / "data";
    fs::copy(QUORL_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    SetDefaultAnswer(data, "IDLE_BOX", true);
    SwitchOffForceInternet(data);
    return data;
}

// The unscaled time of the first record of `kind` on `object` showing `text`; negative when none.
double FirstText(const fs::path& trace, const std::string& object, const std::string& text) {
    std::ifstream in(trace, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // Fields are read with defaults, so a record lacking one simply does not match.
        auto r = eng::ParseJson(line);
        if (r && r->value("kind", "") == "text" && r->value("object", "") == object && r->value("text", "") == text)
            return r->value("time", 0.0);
    }
    return -1;
}

TEST(IdleRoomFlow, TheAutopilotOpensTheRoomAfterTheSecondLevelAndSixHoursLaterOpensTheChest) {
    eng::testing::TempDir dir;
    const fs::path data = DataWithIdleBox(dir.path());
    const fs::path save = dir.path() / "save";
    const fs::path first = dir.path() / "first.jsonl";
    InProcessRun run = PlayInProcess({"--autopilot", "--offline", "--fast", "--levels", "3", "--seconds", "600",
                                      "--clock", "2027-03-01T10:00:00", "--data-dir", data.string(), "--save-dir",
                                      save.string(), "--trace", first.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The full wait is shown when the room opens, so the first "6h" gives the opening time in
    // seconds from the run's start.
    const double opened = FirstText(first, "RemainingTime", "6h");
    ASSERT_GT(opened, 0) << "the room was opened";
    const int64_t start = eng::DateTime::FromParts(2027, 3, 1, 10, 0, 0).Ticks();
    int64_t next = 0;
    {
        // The inner scope closes this store before the second run opens the same save.
        eng::PrefsStore store(save / eng::PrefsStore::kFileName);
        next = std::stoll(store.GetString(meta::IdleRoom::NextClaimTicksKey));
        // Six hours in seconds.
        EXPECT_EQ(store.GetInt(meta::IdleRoom::ClaimDurationKey), 21600);
    }
    // Ticks are 100 ns, so seconds are multiplied by 1e7, and the six hours are 21600 * 1e7 =
    // 216000000000. A room opened 80 seconds in is due at 16:01:20.
    const int64_t expected = start + static_cast<int64_t>(opened * 1e7) + 216000000000;
    // Allows a thirtieth of a second, two frames at 60 a second.
    EXPECT_LE(std::llabs(next - expected), eng::DateTime::TicksPerSecond / 30) << next << " vs " << expected;

    const fs::path second = dir.path() / "second.jsonl";
    // The first run lasts at most 600 seconds, so the claim falls due by 16:10:00 at the latest,
    // which is where this clock starts.
    run = PlayInProcess({"--autopilot", "--offline", "--fast", "--seconds", "8", "--clock", "2027-03-01T16:10:00",
                         "--data-dir", data.string(), "--save-dir", save.string(), "--trace", second.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(FirstText(second, "RemainingTime", "READY!"), 0);
    // The claim opens the chest (its 300 gems are checked where the room is tested) and starts the next wait.
    const double claimed = FirstText(second, "RemainingTime", "6h");
    // Only this run's trace is searched, so the text means that a new wait began.
    EXPECT_GT(claimed, 0);
    bool chestOpened = false;
    std::ifstream in(second, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        auto r = eng::ParseJson(line);
        if (r && r->value("kind", "") == "animator" && r->value("object", "") == "Chest" &&
            r->value("name", "") == "Claimed" && r->value("value", 0.0) == 1.0)
            chestOpened = true;
    }
    EXPECT_TRUE(chestOpened);
    eng::PrefsStore store(save / eng::PrefsStore::kFileName);
    // The new time must lie more than three hours past the old one, half a wait. An unchanged time
    // fails, while a claim at about 16:10 gives about 22:10 and passes easily.
    EXPECT_GT(std::stoll(store.GetString(meta::IdleRoom::NextClaimTicksKey)),
              next + 6 * 3600 * eng::DateTime::TicksPerSecond / 2);
}

}  // namespace
}  // namespace app
