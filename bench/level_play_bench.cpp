// Cost of a played level frame: the game scene with the runner, the built track and its pickups, the
// autopilot steering, from the first tap of level 1 to its end (offline, virtual clock). The level is played
// once the SDK's start-up has run its course (offline, its config fetch gives up after about 8 s), a one-off of
// the program's start rather than of a played frame. Besides the time, the counters give game seconds per wall
// second for the whole loop and for the engine frame alone, the autopilot's share, the median and 99th
// percentile frame, and the game thread's heap allocations per steady frame: those of the frames that stay in
// Gameplay (the frame that ends the level runs its end: the result, its analytics records, the result screen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

#include "BenchWorld.h"
#include "app/Autopilot.h"
#include "eng/Engine.h"
#include "eng/testing/AllocationCount.h"
#include "game/flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "sdk/core/QuorlSdkRuntime.h"
#include "sdk/variables/Config.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;
constexpr int kMaxFrames = 60 * 120;

using bench::Phase;
using bench::Seconds;

// Frames of the played level, summed over the benchmark's runs.
struct Frames {
    std::vector<double> total;  // StepFrame and the autopilot, seconds
    double step = 0, autopilot = 0;
    long allocations = 0;
    long steadyFrames = 0;
};

// The level is won only with the autopilot, so its cost is timed apart within the same loop.
void BM_LevelPlay(benchmark::State& state) {
    Frames frames;
    for (auto _ : state) {
        state.PauseTiming();
        const auto saveDir = bench::FreshSaveDir();
        {
            eng::World world(bench::OfflineSettings(saveDir));
            scenes::RegisterGameScenes(world);
            sdk::QuorlSdkRuntime::Install(world);
            world.LoadSceneNow(0);
            app::Autopilot autopilot;
            int i = 0;
            for (; i < kMaxFrames && !Orbane::Config::Initialized(); ++i) world.StepFrame(kDt);
            for (; i < kMaxFrames && Phase(world) != game::EGamePhase::Gameplay; ++i) {
                world.StepFrame(kDt);
                autopilot.Step(world);
            }
            frames.total.reserve(frames.total.size() + kMaxFrames);
            state.ResumeTiming();
            for (; i < kMaxFrames && Phase(world) == game::EGamePhase::Gameplay; ++i) {
                const long long allocationsBefore = eng::testing::AllocationCount();
                const auto start = Clock::now();
                world.StepFrame(kDt);
                const auto stepped = Clock::now();
                autopilot.Step(world);
                const auto end = Clock::now();
                if (Phase(world) == game::EGamePhase::Gameplay) {
                    frames.allocations += eng::testing::AllocationCount() - allocationsBefore;
                    ++frames.steadyFrames;
                }
                frames.step += Seconds(stepped - start);
                frames.autopilot += Seconds(end - stepped);
                frames.total.push_back(Seconds(end - start));
            }
            state.PauseTiming();
            if (Phase(world) != game::EGamePhase::LevelSuccess) state.SkipWithError("the first level was not won");
        }
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(frames.total.size());
    if (n == 0) return;
    const double gameSeconds = n * kDt;
    state.counters["frames"] = benchmark::Counter(n);
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds / (frames.step + frames.autopilot));
    state.counters["step_x_realtime"] = benchmark::Counter(gameSeconds / frames.step);
    state.counters["step_us"] = benchmark::Counter(1e6 * frames.step / n);
    state.counters["autopilot_us"] = benchmark::Counter(1e6 * frames.autopilot / n);
    state.counters["p50_us"] = benchmark::Counter(1e6 * bench::Percentile(frames.total, 0.50));
    state.counters["p99_us"] = benchmark::Counter(1e6 * bench::Percentile(frames.total, 0.99));
    state.counters["allocs_per_frame"] = benchmark::Counter(
        frames.steadyFrames > 0 ? static_cast<double>(frames.allocations) / static_cast<double>(frames.steadyFrames)
                                : 0);
}
BENCHMARK(BM_LevelPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
