// The cost of one engine frame with 10,000 components that each do a little work every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "eng/Engine.h"

namespace {

// Counts its own updates, which lets the frame benchmark check afterwards that no frame was
// skipped.
class Ticker : public eng::Component {
public:
    int ticks = 0;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override { ++ticks; }
};

void BM_EngineFrame(benchmark::State& state) {
    eng::WorldSettings settings;
    settings.clockStart = eng::DateTime::FromParts(2026, 6, 15, 12, 0, 0);
    settings.internetReachable = false;
    eng::World world(settings);
    const int count = static_cast<int>(state.range(0));
    world.RegisterScene("Tickers", [count](eng::Scene& scene) {
        for (int i = 0; i < count; ++i) scene.CreateObject("Ticker")->AddComponent<Ticker>();
    });
    world.LoadSceneNow(0);
    world.StepFrame(1.0f / 60);  // starts run in the first frame; measure the steady state
    for (auto _ : state) world.StepFrame(1.0f / 60);
    const Ticker* first = world.FindObjectOfType<Ticker>();
    // The extra 1 is the warm-up frame stepped before the loop: after 500 iterations the count
    // must be 501. One Ticker stands for the rest.
    if (!first || first->ticks != static_cast<int>(state.iterations()) + 1) state.SkipWithError("a frame was lost");
    // An item is a whole frame, not a component, so the reported rate reads as frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// Holds nothing and does nothing: it is only a type rare enough to search for.
class Marker : public eng::Component {};

// A lookup of the few components of one type among 10,000 others, as the game's per-frame lookups are.
void BM_FindObjectsOfType(benchmark::State& state) {
    eng::WorldSettings settings;
    settings.clockStart = eng::DateTime::FromParts(2026, 6, 15, 12, 0, 0);
    settings.internetReachable = false;
    eng::World world(settings);
    const int count = static_cast<int>(state.range(0));
    world.RegisterScene("Tickers", [count](eng::Scene& scene) {
        for (int i = 0; i < count; ++i) {
            eng::GameObject* object = scene.CreateObject("Ticker");
            object->AddComponent<Ticker>();
            // With 10,000 objects, i = 0, 1000, ... 9000 get one, so 10 markers sit beside Tickers
            // on the same objects.
            if (i % 1000 == 0) object->AddComponent<Marker>();
        }
    });
    world.LoadSceneNow(0);
    world.StepFrame(1.0f / 60);
    // Kept outside the loop so that its storage can be reused between lookups. The size check at
    // the end holds only if a lookup replaces the contents instead of adding to them.
    std::vector<Marker*> found;
    for (auto _ : state) {
        world.FindObjectsOfType(found);
        benchmark::DoNotOptimize(found.data());
    }
    // Rounds up because object 0 also gets a marker: 10,000 gives 10, and 1,001 would give 2
    // (objects 0 and 1000).
    if (found.size() != static_cast<size_t>((count + 999) / 1000)) state.SkipWithError("markers were missed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindObjectsOfType)->Arg(10'000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
