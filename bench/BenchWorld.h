#pragma once
// What the played benchmarks share: a fresh save folder per run, the app's offline world on the virtual clock, the
// game's phase and the frame-time percentiles.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/PlayRunner.h"
#include "eng/Engine.h"
#include "game/flow/GameManager.h"
#include "sdk/variables/Config.h"

namespace bench {

inline std::filesystem::path FreshSaveDir() {
    static std::atomic<int> runs{0};
    return std::filesystem::temp_directory_path() /
           ("quorl-bench-" + std::to_string(std::random_device{}()) + "-" + std::to_string(runs++));
}

// As the app names them (these programs link it), offline, from the benchmarks' fixed date.
inline eng::WorldSettings OfflineSettings(const std::filesystem::path& saveDir) {
    eng::WorldSettings settings;
    settings.saveDir = saveDir;
    settings.dataDir = QUORL_SOURCE_DATA_DIR;
    settings.version = QUORL_VERSION;
    settings.clockStart = eng::DateTime::FromParts(2026, 6, 15, 12, 0, 0);
    settings.internetReachable = false;
    settings.heapReserve = app::kHeapReserve;
    return settings;
}

// Offline, the force-internet popup holds the game from the second level on (the player cannot go past it), so a
// benchmark that plays on past it switches it off as a remote value would. Call once the world exists.
inline void SwitchOffForceInternet() {
    Orbane::Config::PexoDatabase().Booleans.AddOrSet("FORCEINTERNET_ENABLED", false);
}

inline game::EGamePhase Phase(eng::World& world) {
    const game::GameManager* game = world.FindObjectOfType<game::GameManager>();
    return game ? game->GetState() : game::EGamePhase::Init;
}

inline double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The `p` quantile (0 to 1) of `values`, which it reorders.
inline double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace bench
