#pragma once
// What the played benchmarks share: a fresh save folder per run and the app's offline world on the virtual clock.
#include <atomic>
#include <filesystem>
#include <random>
#include <string>

#include "eng/Engine.h"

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
    return settings;
}

}  // namespace bench
