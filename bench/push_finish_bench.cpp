// Cost of the frames of a played push finish in the game scene: from the runner, as the full level hero, crossing
// the "FinishLine" of the second level's last platform, through the tap charge (taps injected about six times a
// second, as a person would), the boss carried through the wall row and the eject run, to the level won (offline,
// virtual clock). The counters give microseconds per frame (mean, median, 99th percentile), the frames and the
// heap allocations per frame.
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
#include "eng/physics/Rigidbody.h"
#include "eng/testing/AllocationCount.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/records/HeroData.h"
#include "scenes/GameScenes.h"
#include "sdk/core/QuorlSdkRuntime.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;
constexpr int kMaxFrames = 60 * 120;
// The second level ends on the push finish.
constexpr int kPushLevelIndex = 1;
constexpr int kFramesBetweenTaps = 10;
constexpr game::BodyPart kSlots[] = {game::BodyPart::Head,  game::BodyPart::LArm, game::BodyPart::RArm,
                                     game::BodyPart::Torso, game::BodyPart::LLeg, game::BodyPart::RLeg};

using bench::Phase;
using bench::Seconds;

struct Frames {
    std::vector<double> total;
    long allocations = 0;
};

// From the menu: the push finish's level built in place of the first one, as the flow builds the next level.
void BuildPushLevel(eng::World& world) {
    auto* levels = world.FindObjectOfType<game::LevelManager>();
    levels->ResetLevel();
    levels->SetCurrentLevelIndex(kPushLevelIndex);
    levels->LoadCurrentLevel();
    if (auto* handler = world.FindObjectOfType<game::BodyPartHandler>()) handler->Init();
    auto* player = world.FindObjectOfType<game::Player>();
    player->Init();
    player->Reset();
}

// The runner as the full level hero, two units before the finish line, running.
bool PlaceAtTheLine(eng::World& world) {
    auto* player = world.FindObjectOfType<game::Player>();
    const auto* levels = world.FindObjectOfType<game::LevelManager>();
    eng::GameObject* line = eng::Objects::FindWithTag("FinishLine");
    if (!player || !levels || !levels->currentLevelHero || !line) return false;
    player->enabledBodyParts[levels->currentLevelHero->hero].assign(std::begin(kSlots), std::end(kSlots));
    player->ForceHeroTransformation();
    const eng::Vector3 at = line->transform()->position() - line->transform()->forward() * 2.0f;
    player->refs.rb->SetPosition(at);
    player->transform()->SetRotation(line->transform()->rotation());
    return true;
}

void BM_PushFinish(benchmark::State& state) {
    Frames frames;
    bool failed = false;
    for (auto _ : state) {
        state.PauseTiming();
        const auto saveDir = bench::FreshSaveDir();
        {
            eng::World world(bench::OfflineSettings(saveDir));
            // Offline, the game asks for the internet with a popup that holds the menu: switched off, as a remote
            // value would.
            bench::SwitchOffForceInternet();
            scenes::RegisterGameScenes(world);
            sdk::QuorlSdkRuntime::Install(world);
            world.LoadSceneNow(0);
            app::Autopilot autopilot;
            int i = 0;
            for (; i < kMaxFrames && Phase(world) != game::EGamePhase::Menu; ++i) {
                world.StepFrame(kDt);
                autopilot.Step(world);
            }
            BuildPushLevel(world);
            // The autopilot presses Play and starts the run; the push is played by hand from the line on.
            const game::PlayerInput* input = world.FindObjectOfType<game::PlayerInput>();
            for (; i < kMaxFrames && (Phase(world) != game::EGamePhase::Gameplay || !input || input->waitForTap); ++i) {
                world.StepFrame(kDt);
                autopilot.Step(world);
            }
            if (!PlaceAtTheLine(world)) {
                state.SkipWithError("no push finish to play");
                break;
            }
            const game::PlayerFinishTap* charge = world.FindObjectOfType<game::PlayerFinishTap>();
            for (; i < kMaxFrames && !charge->isCharging; ++i) world.StepFrame(kDt);
            const game::Level* level = world.FindObjectOfType<game::Level>();
            frames.total.reserve(frames.total.size() + kMaxFrames);
            state.ResumeTiming();
            for (int frame = 0; i < kMaxFrames && !level->IsComplete(); ++i, ++frame) {
                if (charge->isCharging && frame % kFramesBetweenTaps == 0) world.Input().Tap({540, 900});
                const long long allocationsBefore = eng::testing::AllocationCount();
                const auto start = Clock::now();
                world.StepFrame(kDt);
                frames.total.push_back(Seconds(Clock::now() - start));
                frames.allocations += eng::testing::AllocationCount() - allocationsBefore;
            }
            state.PauseTiming();
            if (Phase(world) != game::EGamePhase::LevelSuccess) {
                state.SkipWithError("the push finish was not won");
                failed = true;
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
        if (failed) break;  // timing cannot resume once the run is skipped
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(frames.total.size());
    if (n == 0) return;
    double sum = 0;
    for (double t : frames.total) sum += t;
    state.counters["frames"] = benchmark::Counter(n);
    state.counters["frame_us"] = benchmark::Counter(1e6 * sum / n);
    state.counters["p50_us"] = benchmark::Counter(1e6 * bench::Percentile(frames.total, 0.50));
    state.counters["p99_us"] = benchmark::Counter(1e6 * bench::Percentile(frames.total, 0.99));
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(frames.allocations) / n);
}
BENCHMARK(BM_PushFinish)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
