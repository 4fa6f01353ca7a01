// Cost of a played level frame: the game scene with the runner, the built track and its pickups, the
// autopilot steering, from the first tap of level 1 to its end (offline, virtual clock).
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <random>

#include "app/Autopilot.h"
#include "eng/Engine.h"
#include "game/flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "sdk/core/QuorlSdkRuntime.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kMaxFrames = 60 * 120;

game::EGamePhase Phase(eng::World& world) {
    const game::GameManager* game = world.FindObjectOfType<game::GameManager>();
    return game ? game->GetState() : game::EGamePhase::Init;
}

void BM_LevelPlay(benchmark::State& state) {
    static std::atomic<int> runs{0};
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto saveDir = std::filesystem::temp_directory_path() /
                             ("quorl-bench-" + std::to_string(std::random_device{}()) + "-" + std::to_string(runs++));
        {
            eng::WorldSettings settings;
            settings.saveDir = saveDir;
            // As the app names them (this program links it).
            settings.dataDir = QUORL_SOURCE_DATA_DIR;
            settings.version = QUORL_VERSION;
            settings.clockStart = eng::DateTime::FromParts(2026, 6, 15, 12, 0, 0);
            settings.internetReachable = false;
            eng::World world(settings);
            scenes::RegisterGameScenes(world);
            sdk::QuorlSdkRuntime::Install(world);
            world.LoadSceneNow(0);
            app::Autopilot autopilot;
            int i = 0;
            for (; i < kMaxFrames && Phase(world) != game::EGamePhase::Gameplay; ++i) {
                world.StepFrame(kDt);
                autopilot.Step(world);
            }
            state.ResumeTiming();
            for (; i < kMaxFrames && Phase(world) == game::EGamePhase::Gameplay; ++i, ++frames) {
                world.StepFrame(kDt);
                autopilot.Step(world);
            }
            state.PauseTiming();
            if (Phase(world) != game::EGamePhase::LevelSuccess) state.SkipWithError("the first level was not won");
        }
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
    state.counters["s_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(BM_LevelPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
