#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "eng/core/Time.h"

namespace app {

/// Exit codes of `quorl-runner`.
enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitBadArguments = 2, kExitLevelStuck = 3 };

/// What `quorl-runner play` was asked to do, with every default already resolved except the clock (absent: the
/// machine's clock).
struct PlayOptions {
    bool autopilot = false;
    /// As fast as possible on the virtual clock, instead of paced by the wall clock.
    bool fast = false;
    /// Game seconds (unscaled) after which the run stops.
    std::optional<double> seconds;
    /// Finished levels after which the run stops.
    std::optional<int> levels;
    int fps = 60;
    int32_t seed = 0;
    std::filesystem::path saveDir;
    std::filesystem::path dataDir = QUORL_SOURCE_DATA_DIR;
    std::optional<std::filesystem::path> trace;
    bool offline = false;
    std::string liveOpsUrl;
    std::optional<eng::DateTime> clock;
};

}  // namespace app
