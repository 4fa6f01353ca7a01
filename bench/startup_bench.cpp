// Start-up to the menu in a fast offline run, and what a save costs the game thread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>

#include "ads/layer/AdsInstaller.h"
#include "app/PlayRunner.h"
#include "eng/Engine.h"
#include "eng/io/DurableWriter.h"
#include "meta/runtime/MetaServicesRuntime.h"
#include "scenes/GameScenes.h"
#include "sdk/core/QuorlSdkRuntime.h"
#include "sdk/core/io/DefaultFileSystem.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kMaxStartFrames = 60 * 60;

// A folder of its own under the temporary folder, removed with the object.
class BenchDir {
public:
    BenchDir() {
        static std::atomic<int> runs{0};
        path_ = std::filesystem::temp_directory_path() /
                ("quorl-startup-bench-" + std::to_string(std::random_device{}()) + "-" + std::to_string(runs++));
        std::filesystem::create_directories(path_);
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

eng::WorldSettings OfflineSettings(const std::filesystem::path& saveDir) {
    eng::WorldSettings settings;
    settings.saveDir = saveDir;
    // As the app names them (this program links it).
    settings.dataDir = QUORL_SOURCE_DATA_DIR;
    settings.version = QUORL_VERSION;
    settings.seed = 7;
    settings.clockStart = eng::DateTime::FromParts(2026, 6, 15, 12, 0, 0);
    settings.internetReachable = false;
    settings.heapReserve = app::kHeapReserve;
    return settings;
}

// From nothing to the menu on a first run (an empty save folder), as `play --offline --fast` starts, and the world
// gone again (its writes flushed).
void BM_ColdStartToMenu(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<BenchDir>();
        state.ResumeTiming();
        {
            eng::World world(OfflineSettings(dir->path()));
            bool inMenu = false;
            world.Trace().AddSink([&inMenu](const eng::TraceRecorder::Record& r) {
                if (r.value("kind", "") == "phase" && r.value("machine", "") == "GameManager SM" &&
                    r.value("phase", "") == "Menu")
                    inMenu = true;
            });
            scenes::RegisterGameScenes(world);
            sdk::QuorlSdkRuntime::Install(world);
            ads::InstallAds(world);
            meta::MetaServicesRuntime::Install(world);
            world.LoadSceneNow(0);
            for (frames = 0; frames < kMaxStartFrames && !inMenu; ++frames) world.StepFrame(kDt);
            if (!inMenu) state.SkipWithError("the game never reached the menu");
        }
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ColdStartToMenu)->Unit(benchmark::kMillisecond);

// One `Save()` of a store of `range(0)` keys with one key changed, on the game thread: written there (0) or
// handed to the writer (1), which writes the newest snapshot while later ones replace each other in its queue.
void BM_PrefsSave(benchmark::State& state) {
    const bool withWriter = state.range(1) == 1;
    BenchDir dir;
    eng::DurableWriter writer;
    eng::PrefsStore store(dir.path() / eng::PrefsStore::kFileName, withWriter ? &writer : nullptr);
    for (int i = 0; i < state.range(0); ++i) store.SetInt("key" + std::to_string(i), i);
    int n = 0;
    for (auto _ : state) {
        store.SetInt("key0", ++n);
        if (!store.Save()) state.SkipWithError("the save failed");
    }
    writer.Flush();
    state.SetLabel(withWriter ? "writer thread" : "game thread");
}
BENCHMARK(BM_PrefsSave)->ArgsProduct({{30, 300}, {0, 1}})->Unit(benchmark::kMicrosecond);

// One atomic file write of the SDK (4 KiB) on the game thread: written there (0) or handed to the writer (1).
void BM_AtomicFileWrite(benchmark::State& state) {
    const bool withWriter = state.range(0) == 1;
    BenchDir dir;
    eng::WorldSettings settings = OfflineSettings(dir.path());
    eng::World world(settings);
    sdk::DefaultFileSystem files;
    const std::string text(4096, 'x');
    for (auto _ : state) {
        if (withWriter)
            files.WriteText(sdk::TargetDirectory::Persistent, "record.json", text, true);
        else
            sdk::DefaultFileSystem::WriteFileAtomically(dir.path() / "record.json", text);
    }
    world.Writer().Flush();
    state.SetLabel(withWriter ? "writer thread" : "game thread");
}
BENCHMARK(BM_AtomicFileWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
