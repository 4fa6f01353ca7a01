// A whole game as the app plays it with the autopilot: 32 levels from a fresh save (offline, virtual clock, seed 7, ads
// and the meta runtime installed), level ends and their screens included. The counters give game seconds per wall
// second for the whole run (its frames alone, and with the waits for the saves between frames), the 99th percentile and
// the longest frame of all of them (the longest after the first, and its index: the game scene's build comes a few
// frames in; the longest once the first level has ended, which only level changes reach), the mean frame over the first
// level and over the whole run and their ratio (a frame should cost as much late in a run as early), the share of the
// run's time spent behind the level-end screens (the interstitial, the result, the bonus offer: what is left moving of
// a level only plays on there) and the mean frame there, the time spent waiting for the saves between frames (in all,
// and the longest wait), and the process's resident memory after 8 levels, at the end, and after an hour of game time
// (the game played on, untimed, past its 32 levels). As in the app's loop, each frame's saves are waited for before the
// next frame starts: a paced game waits there within the frame's idle rest, so a frame's time is the game's own, and
// the disk's speed shows only in the waits. The longest frames are also given in the game thread's processor time:
// what the frame itself costs, whatever else the machine does.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "ads/layer/AdsInstaller.h"
#include "app/Autopilot.h"
#include "app/ConsoleReport.h"
#include "app/LevelWatch.h"
#include "eng/Engine.h"
#include "meta/runtime/MetaServicesRuntime.h"
#include "scenes/GameScenes.h"
#include "sdk/core/QuorlSdkRuntime.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;
constexpr int kLevels = 32;
constexpr int kSeed = 7;
constexpr long kMaxFrames = 60L * 60 * 60;  // an hour of game time: a stuck run ends here

// The process's resident memory in MB, as the kernel counts it.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The calling thread's processor time in seconds.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The phases in which a level has ended and its screens cover it.
bool BehindEndScreens(game::EGamePhase phase) {
    using game::EGamePhase;
    return phase == EGamePhase::LevelSuccess || phase == EGamePhase::LevelFailure ||
           phase == EGamePhase::InterstitialEndOfLevel || phase == EGamePhase::InterstitialEndOfLevelFail ||
           phase == EGamePhase::BonusStageSelect || phase == EGamePhase::BonusStageSuccess;
}

void BM_WholeGame(benchmark::State& state) {
    std::vector<double> frames;
    // Written through once, so that the frame list's own pages are resident from the start: otherwise the run's
    // memory would grow by the list itself (8 bytes a frame) and count against the game.
    frames.resize(static_cast<size_t>(kMaxFrames));
    frames.clear();
    std::vector<double> cpuFrames;  // the same frames in processor time, written through as `frames`
    cpuFrames.resize(static_cast<size_t>(kMaxFrames));
    cpuFrames.clear();
    double wall = 0, firstLevelWall = 0, rssAfter8 = 0, rssEnd = 0, rssHour = 0, endScreensWall = 0;
    double saveWait = 0, longestSaveWait = 0;  // between frames, waiting for the saves on disk
    long firstLevelFrames = 0, firstLevelEnd = 0, endScreensFrames = 0;
    int levelsDone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frames.clear();
        cpuFrames.clear();
        wall = firstLevelWall = endScreensWall = saveWait = longestSaveWait = 0;
        firstLevelFrames = firstLevelEnd = endScreensFrames = 0;
        const auto saveDir = bench::FreshSaveDir();
        {
            std::ostringstream out, err;
            app::ConsoleReport report(out, err, false, std::nullopt, kLevels);
            app::LevelWatch levels(report);
            eng::WorldSettings settings = bench::OfflineSettings(saveDir);
            settings.seed = kSeed;
            eng::World world(settings);
            bench::SwitchOffForceInternet();
            scenes::RegisterGameScenes(world);
            sdk::QuorlSdkRuntime::Install(world);
            ads::InstallAds(world);
            meta::MetaServicesRuntime::Install(world);
            world.LoadSceneNow(0);
            app::Autopilot autopilot(kSeed);
            state.ResumeTiming();
            long frame = 0;
            for (; frame < kMaxFrames; ++frame) {
                const auto start = Clock::now();
                const double cpuStart = ThreadSeconds();
                world.StepFrame(kDt);
                levels.Follow(world);
                if (levels.Done(world, kLevels)) break;
                autopilot.Step(world);
                const auto frameEnd = Clock::now();
                const double seconds = bench::Seconds(frameEnd - start);
                frames.push_back(seconds);
                cpuFrames.push_back(ThreadSeconds() - cpuStart);
                // Between frames, as the app's loop does: the frame's saves are on disk before the next frame.
                // A paced game waits here inside the frame's idle rest, so the wait is the run's time, not the
                // frame's.
                world.Prefs().WaitForSaves();
                world.Writer().WaitFor("");
                const double waited = bench::Seconds(Clock::now() - frameEnd);
                saveWait += waited;
                longestSaveWait = std::max(longestSaveWait, waited);
                wall += seconds;
                if (levels.finished() == 0) {
                    firstLevelWall += seconds;
                    ++firstLevelFrames;
                    firstLevelEnd = static_cast<long>(frames.size());
                }
                if (levels.finished() == 8 && rssAfter8 == 0) rssAfter8 = ResidentMb();
                if (BehindEndScreens(bench::Phase(world))) {
                    endScreensWall += seconds;
                    ++endScreensFrames;
                }
            }
            state.PauseTiming();
            levelsDone = levels.finished();
            rssEnd = ResidentMb();
            // Played on, untimed, to an hour of game time: a long session's memory must stop growing.
            for (; frame < kMaxFrames; ++frame) {
                world.StepFrame(kDt);
                autopilot.Step(world);
                world.Prefs().WaitForSaves();
                world.Writer().WaitFor("");
            }
            rssHour = ResidentMb();
        }
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
        state.ResumeTiming();
    }
    if (levelsDone < kLevels) state.SkipWithError("the run did not finish its levels");
    const auto n = static_cast<double>(frames.size());
    if (n == 0) return;
    const double longest = *std::max_element(frames.begin(), frames.end());
    // Read before the percentile, which reorders the frames.
    const auto after = frames.size() > 1 ? std::max_element(frames.begin() + 1, frames.end()) : frames.end();
    const double longestAfterFirst = after != frames.end() ? *after : 0;
    const long longestAfterFirstIndex = after != frames.end() ? static_cast<long>(after - frames.begin()) : 0;
    const auto afterFirstLevel = frames.begin() + std::min(firstLevelEnd, static_cast<long>(frames.size()));
    const double longestAfterFirstLevel =
        afterFirstLevel != frames.end() ? *std::max_element(afterFirstLevel, frames.end()) : 0;
    const auto cpuAfter =
        cpuFrames.size() > 1 ? std::max_element(cpuFrames.begin() + 1, cpuFrames.end()) : cpuFrames.end();
    const auto cpuAfterFirstLevel = cpuFrames.begin() + std::min(firstLevelEnd, static_cast<long>(cpuFrames.size()));
    const double meanFrame = wall / n;
    const double meanFirstLevel = firstLevelFrames > 0 ? firstLevelWall / static_cast<double>(firstLevelFrames) : 0;
    state.counters["levels"] = benchmark::Counter(levelsDone);
    state.counters["frames"] = benchmark::Counter(n);
    state.counters["game_s"] = benchmark::Counter(n * kDt);
    state.counters["x_realtime"] = benchmark::Counter(n * kDt / wall);
    state.counters["x_realtime_with_saves"] = benchmark::Counter(n * kDt / (wall + saveWait));
    state.counters["frame_us"] = benchmark::Counter(1e6 * meanFrame);
    state.counters["first_level_frame_us"] = benchmark::Counter(1e6 * meanFirstLevel);
    state.counters["frame_growth"] = benchmark::Counter(meanFirstLevel > 0 ? meanFrame / meanFirstLevel : 0);
    state.counters["p99_us"] = benchmark::Counter(1e6 * bench::Percentile(frames, 0.99));
    state.counters["max_us"] = benchmark::Counter(1e6 * longest);
    state.counters["max_after_first_us"] = benchmark::Counter(1e6 * longestAfterFirst);
    state.counters["max_after_first_frame"] = benchmark::Counter(static_cast<double>(longestAfterFirstIndex));
    state.counters["max_after_first_level_us"] = benchmark::Counter(1e6 * longestAfterFirstLevel);
    state.counters["max_cpu_after_first_us"] = benchmark::Counter(cpuAfter != cpuFrames.end() ? 1e6 * *cpuAfter : 0);
    state.counters["max_cpu_after_first_frame"] =
        benchmark::Counter(cpuAfter != cpuFrames.end() ? static_cast<double>(cpuAfter - cpuFrames.begin()) : 0);
    state.counters["max_cpu_after_first_level_us"] = benchmark::Counter(
        cpuAfterFirstLevel != cpuFrames.end() ? 1e6 * *std::max_element(cpuAfterFirstLevel, cpuFrames.end()) : 0);
    state.counters["end_screens_time_share"] = benchmark::Counter(wall > 0 ? endScreensWall / wall : 0);
    state.counters["end_screens_frame_us"] =
        benchmark::Counter(endScreensFrames > 0 ? 1e6 * endScreensWall / static_cast<double>(endScreensFrames) : 0);
    state.counters["save_wait_ms"] = benchmark::Counter(1e3 * saveWait);
    state.counters["max_save_wait_us"] = benchmark::Counter(1e6 * longestSaveWait);
    state.counters["rss_after_8_mb"] = benchmark::Counter(rssAfter8);
    state.counters["rss_end_mb"] = benchmark::Counter(rssEnd);
    state.counters["rss_hour_mb"] = benchmark::Counter(rssHour);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
