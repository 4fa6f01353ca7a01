#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/CommandLine.h"
#include "app/PlayRunner.h"
#include "eng/World.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "flows/OfflineData.h"
#include "game/economy/AchievementManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/LevelManager.h"

namespace app {
namespace {

// Plays from a fresh save in `saveDir` and dies, killed as a crash would kill it, `afterSeconds` of game time after
// the first level was won: no quit, no pause, no save of the platform's own. The wall clock is asked once a frame,
// which is where the crash is decided; with `letWriterFinish` the writer is let finish what was handed to it, as it
// would in a second. The next pre-level purchase saves too, about 3 s on, so the kill comes before it: only the
// level-end save counts.
void PlayAndDieAfterTheFirstWin(const std::filesystem::path& saveDir, double afterSeconds, bool letWriterFinish) {
    const CommandLine cl = ParseCommandLine({"play", "--autopilot", "--offline", "--fast", "--seconds", "600", "--seed",
                                             "7", "--clock", "2026-06-15T12:00:00", "--save-dir", saveDir.string()});
    if (!cl.play) std::abort();
    std::ostringstream out, err;
    PlayEnvironment env;
    env.out = &out;
    env.err = &err;
    std::optional<double> wonAt;
    WallClock::TimePoint wall{};
    env.clock = {[&] {
                     if (eng::World::HasCurrent()) {
                         eng::World& world = eng::World::Current();
                         const game::LevelManager* levels = game::LevelManager::InstanceIfPresent();
                         const double now = world.Time().unscaledTime;
                         if (!wonAt && levels && levels->CurrentLevelIndex() >= 1) wonAt = now;
                         if (wonAt && now >= *wonAt + afterSeconds) {
                             if (letWriterFinish) world.Writer().Flush();
                             std::raise(SIGKILL);
                         }
                     }
                     return wall;
                 },
                 [&](WallClock::TimePoint until) { wall = until; }};
    RunPlay(*cl.play, env);
    std::abort();  // the run ended without a win: not the crash this stands for
}

TEST(CrashSaveFlow, AKillAfterAWonLevelKeepsTheLevelAndTheGems) {
    struct Case {
        const char* name;
        double afterSeconds;
        bool letWriterFinish;
    };
    // The frame after the win is the one a kill "within milliseconds of the won line" lands in: a fast run's
    // virtual clock does not run on until the level end's save is on disk, so nothing of the writer is waited for.
    const Case cases[] = {
        {"the frame after the win, the writer cut off", 0.0, false},
        {"a second later", 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The child is forked (the default style), so it plays into this very folder.
        eng::testing::TempDir save;
        EXPECT_EXIT(PlayAndDieAfterTheFirstWin(save.path(), c.afterSeconds, c.letWriterFinish),
                    ::testing::KilledBySignal(SIGKILL), "");

        const eng::PrefsStore store(save.path() / eng::PrefsStore::kFileName);
        EXPECT_EQ(store.LastError(), std::nullopt);
        EXPECT_TRUE(store.HasKey(game::SaveGameManager::kLevelIndexKey));
        EXPECT_EQ(store.GetInt(game::SaveGameManager::kLevelIndexKey, -1), 1);
        EXPECT_TRUE(store.HasKey(game::SaveGameManager::kCrystalsKey));
        EXPECT_GT(store.GetInt(game::SaveGameManager::kCrystalsKey, -1), 0);
    }
}

// Plays the second level (the first where missions count) offline from a fresh save and dies, killed as a crash
// would kill it, `lag` seconds of game time after the first gem of "GemCol" was counted: no level end, completion,
// claim, pause or quit has saved the missions since. What was counted then is written beside the save first.
void PlayAndDieWhileAMissionProgresses(const std::filesystem::path& saveDir, double lag) {
    const CommandLine cl = ParseCommandLine({"play", "--autopilot", "--offline", "--fast", "--seconds", "600", "--seed",
                                             "7", "--clock", "2026-06-15T12:00:00", "--data-dir",
                                             DataWithoutForceInternet().string(), "--save-dir", saveDir.string()});
    if (!cl.play) std::abort();
    std::ostringstream out, err;
    PlayEnvironment env;
    env.out = &out;
    env.err = &err;
    std::optional<double> countedAt;
    float counted = 0;
    WallClock::TimePoint wall{};
    env.clock = {[&] {
                     if (!eng::World::HasCurrent()) return wall;
                     const game::LevelManager* levels = game::LevelManager::InstanceIfPresent();
                     const game::AchievementManager* missions = game::AchievementManager::InstanceIfPresent();
                     if (levels && missions && levels->CurrentLevelIndex() >= 1) {
                         const double now = eng::World::Current().Time().unscaledTime;
                         const int index = missions->FindAchievementIndex("GemCol");
                         const game::AchievementState& state = missions->States[static_cast<size_t>(index)];
                         if (!countedAt && state.Progress > 0 && !state.Achieved) {
                             countedAt = now;
                             counted = state.Progress;
                         }
                         if (countedAt && now >= *countedAt + lag) {
                             std::ofstream(saveDir / "counted.txt") << counted;
                             std::raise(SIGKILL);
                         }
                     }
                     return wall;
                 },
                 [&](WallClock::TimePoint until) { wall = until; }};
    RunPlay(*cl.play, env);
    std::abort();  // the run ended before the mission counted: not the crash this stands for
}

// A kill loses at most the last second of a mission's progress.
TEST(CrashSaveFlow, AKillKeepsTheMissionProgressOfMoreThanASecondAgo) {
    eng::testing::TempDir save;
    EXPECT_EXIT(PlayAndDieWhileAMissionProgresses(save.path(), 1.5), ::testing::KilledBySignal(SIGKILL), "");
    std::ifstream in(save.path() / "counted.txt");
    float counted = 0;
    ASSERT_TRUE(in >> counted);
    ASSERT_GT(counted, 0);
    const eng::PrefsStore store(save.path() / eng::PrefsStore::kFileName);
    EXPECT_EQ(store.LastError(), std::nullopt);
    std::string error;
    const std::optional<game::AchievementState> saved =
        game::AchievementState::FromJson(store.GetString(game::AchievementManager::StateKey("GemCol")), error);
    ASSERT_TRUE(saved) << "no saved state of the mission: " << error;
    EXPECT_GE(saved->Progress, counted);
}

}  // namespace
}  // namespace app
