// The cost of one physics step on a level-sized track: a runner and loose bricks over a row of platforms,
// each platform with a floor box and a few trigger volumes.
#include <benchmark/benchmark.h>

#include "eng/Engine.h"
#include "eng/physics/Physics.h"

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
    for (auto _ : state) {
        body->velocity = {0, body->velocity.y, 10};
        world.StepFrame(step);
        if (runner->transform()->position().z > 10.0f * platforms - 5) runner->transform()->SetPosition({0, 1, 1});
    }
    if (runner->transform()->position().y < 0.5f) state.SkipWithError("the runner fell through the floor");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Args({30, 0})->Args({30, 200})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
