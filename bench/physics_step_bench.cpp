// The cost of one physics step on a level-sized track: a runner and loose bricks over a row of platforms,
// each platform with a floor box and a few trigger volumes. Run with 0, 29, 100, 200 and 1,000 bricks (the
// runner makes one body more: the "bodies" counter): the cost should grow about linearly with them (the last
// lines report cost(1000) / cost(100)). BM_PhysicsStep stacks the bricks in one tower ahead of the runner;
// BM_PhysicsStepSpread spreads the same bricks along the track in small stacks, as a level would. Settled bricks
// sleep: the "moving" counter tells the bodies still moved, and "us_per_moving_body" a step's cost per one of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/physics/Physics.h"
#include "eng/testing/AllocationCount.h"

namespace {

enum class Layout { Tower, Spread };

void RunSteps(benchmark::State& state, Layout layout) {
    eng::WorldSettings settings;
    settings.clockStart = eng::DateTime::FromParts(2026, 6, 15, 12, 0, 0);
    settings.internetReachable = false;
    eng::World world(settings);
    const int platforms = static_cast<int>(state.range(0));
    const int bricks = static_cast<int>(state.range(1));
    for (int i = 0; i < platforms; ++i) {
        eng::GameObject* floor = world.CreateObject("Floor");
        floor->transform()->SetPosition({0, -0.5f, 10.0f * i + 5});
        floor->AddComponent<eng::BoxCollider>()->size = {4, 1, 10};
        for (int k = 0; k < 4; ++k) {
            eng::GameObject* pickup = world.CreateObject("Pickup");
            pickup->transform()->SetPosition({-1.5f + k, 1, 10.0f * i + 5});
            auto* box = pickup->AddComponent<eng::BoxCollider>();
            box->isTrigger = true;
            box->size = {0.5f, 1, 0.5f};
        }
    }
    eng::GameObject* runner = world.CreateObject("Runner");
    runner->transform()->SetPosition({0, 1, 1});
    auto* body = runner->AddComponent<eng::Rigidbody>();
    auto* capsule = runner->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.5f;
    for (int i = 0; i < bricks; ++i) {
        eng::GameObject* brick = world.CreateObject("Brick");
        if (layout == Layout::Tower) {
            brick->transform()->SetPosition({-1.5f + (i % 4), 0.5f + static_cast<float>(i / 40), 30.0f + (i / 4) % 10});
        } else {
            // Stacks of 4 by 3 bricks at even gaps from the second platform to the last.
            const int stacks = (bricks + 11) / 12;
            const float gap = 10.0f * static_cast<float>(platforms - 2) / static_cast<float>(stacks);
            brick->transform()->SetPosition(
                {-1.5f + (i % 4), 0.5f + static_cast<float>((i / 4) % 3), 10.0f + gap * static_cast<float>(i / 12)});
        }
        brick->AddComponent<eng::Rigidbody>();
        brick->AddComponent<eng::BoxCollider>()->size = {0.9f, 0.9f, 0.9f};
    }
    const float step = world.Time().fixedDeltaTime;
    // Settled first: the steps measured are the steady ones of a running level, not the bricks' first fall.
    for (int i = 0; i < 200; ++i) {
        body->velocity = {0, body->velocity.y, 10};
        world.StepFrame(step);
        if (runner->transform()->position().z > 10.0f * platforms - 5) runner->transform()->SetPosition({0, 1, 1});
    }
    const long long allocationsBefore = eng::testing::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body->velocity = {0, body->velocity.y, 10};
        world.StepFrame(step);
        if (runner->transform()->position().z > 10.0f * platforms - 5) runner->transform()->SetPosition({0, 1, 1});
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["allocs/step"] = static_cast<double>(eng::testing::AllocationCount() - allocationsBefore) /
                                    static_cast<double>(state.iterations());
    if (runner->transform()->position().y < 0.5f) state.SkipWithError("the runner fell through the floor");
    state.counters["bodies"] = bricks + 1;
    // Bodies that sleep cost only their contacts: a step costs what moves.
    int moving = 0;
    for (const eng::Rigidbody* b : world.FindObjectsOfType<eng::Rigidbody>())
        moving += !b->isKinematic && !b->IsSleeping();
    state.counters["moving"] = moving;
    state.counters["us_per_moving_body"] =
        1e6 * seconds / static_cast<double>(state.iterations()) / std::max(moving, 1);
    state.SetItemsProcessed(state.iterations());
}

void BM_PhysicsStep(benchmark::State& state) { RunSteps(state, Layout::Tower); }
BENCHMARK(BM_PhysicsStep)
    ->Args({30, 0})
    ->Args({30, 29})
    ->Args({30, 100})
    ->Args({30, 200})
    ->Args({30, 1000})
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepSpread(benchmark::State& state) { RunSteps(state, Layout::Spread); }
BENCHMARK(BM_PhysicsStepSpread)->Args({30, 100})->Args({30, 1000})->Unit(benchmark::kMicrosecond);

/// The console report, plus how much more a step costs with 1,000 bricks than with 100, per layout.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                costs_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* layout : {"BM_PhysicsStep", "BM_PhysicsStepSpread"}) {
            const auto few = costs_.find(std::string(layout) + "/30/100");
            const auto many = costs_.find(std::string(layout) + "/30/1000");
            if (few != costs_.end() && many != costs_.end() && few->second > 0)
                std::printf("%s: cost(1000 bricks) / cost(100 bricks) = %.2f\n", layout, many->second / few->second);
        }
    }

private:
    std::map<std::string, double> costs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
