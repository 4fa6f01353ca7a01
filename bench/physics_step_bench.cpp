// The cost of one physics step on a level-sized track: a runner and loose bricks over a row of platforms,
// each platform with a floor box and a few trigger volumes. Run with 0, 100, 200 and 1,000 bricks: the cost
// should grow about linearly with them (the last line reports cost(1000) / cost(100)).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/physics/Physics.h"
#include "eng/testing/AllocationCount.h"

namespace {

void BM_PhysicsStep(benchmark::State& state) {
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
        brick->transform()->SetPosition({-1.5f + (i % 4), 0.5f + static_cast<float>(i / 40), 30.0f + (i / 4) % 10});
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
    for (auto _ : state) {
        body->velocity = {0, body->velocity.y, 10};
        world.StepFrame(step);
        if (runner->transform()->position().z > 10.0f * platforms - 5) runner->transform()->SetPosition({0, 1, 1});
    }
    state.counters["allocs/step"] = static_cast<double>(eng::testing::AllocationCount() - allocationsBefore) /
                                    static_cast<double>(state.iterations());
    if (runner->transform()->position().y < 0.5f) state.SkipWithError("the runner fell through the floor");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)
    ->Args({30, 0})
    ->Args({30, 100})
    ->Args({30, 200})
    ->Args({30, 1000})
    ->Unit(benchmark::kMicrosecond);

/// The console report, plus how much more a step costs with 1,000 bricks than with 100.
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
        const auto few = costs_.find("BM_PhysicsStep/30/100"), many = costs_.find("BM_PhysicsStep/30/1000");
        if (few != costs_.end() && many != costs_.end() && few->second > 0)
            std::printf("cost(1000 bricks) / cost(100 bricks) = %.2f\n", many->second / few->second);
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
