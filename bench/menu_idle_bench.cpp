// Frames per second of the game scene idling in the main menu, as the app runs it offline.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <random>

#include "BenchWorld.h"
#include "eng/Engine.h"
#include "scenes/GameScenes.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kMaxStartFrames = 60 * 60;

bool InMenu(eng::World& world) {
    for (const auto& r : world.Trace().Captured())
        if (r.value("kind", "") == "phase" && r.value("machine", "") == "GameManager SM" &&
            r.value("phase", "") == "Menu")
            return true;
    return false;
}

void BM_MenuIdle(benchmark::State& state) {
    const auto saveDir = bench::FreshSaveDir();
    {
        eng::World world(bench::OfflineSettings(saveDir));
        scenes::RegisterGameScenes(world);
        world.LoadSceneNow(0);
        // The trace tells when the menu is up; it is off again for the measured frames, as in a run without --trace.
        world.Trace().SetCapture(true);
        for (int i = 0; i < kMaxStartFrames && !InMenu(world); ++i) world.StepFrame(kDt);
        const bool inMenu = InMenu(world);
        world.Trace().SetCapture(false);
        world.Trace().ClearCaptured();
        if (!inMenu) {
            state.SkipWithError("the game never reached the menu");
        } else {
            for (auto _ : state) world.StepFrame(kDt);
            state.SetItemsProcessed(state.iterations());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
}
BENCHMARK(BM_MenuIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
