#pragma once

#include <atomic>
#include <cstddef>
#include <iostream>
#include <optional>
#include <ostream>

#include "app/FramePacer.h"
#include "app/PlayOptions.h"

namespace app {

/// Heap the game makes resident as it starts (`eng::WorldSettings::heapReserve`): more than the game scene's build
/// takes (4.3 MB in about 24,000 blocks) with a level's build on top, so neither waits on the system for pages.
inline constexpr std::size_t kHeapReserve = 8u << 20;

/// Where a run prints and how it meets the machine; the binary uses the defaults, tests swap them.
struct PlayEnvironment {
    std::ostream* out = &std::cout;
    std::ostream* err = &std::cerr;
    /// Whether `out` is a terminal: only then the progress bar is drawn.
    bool terminal = false;
    WallClock clock = WallClock::System();
    /// Set (by a signal handler) to stop the run as a player quitting would.
    const std::atomic<bool>* interrupted = nullptr;
    /// Game seconds after which a level that has not handed back to the menu ends the run; absent:
    /// `LevelWatch::kStuckLevelSeconds`.
    std::optional<double> stuckLevelSeconds;
    /// Game seconds after which a popup that holds the game with no way out ends the run; absent:
    /// `PopupWatch::kHeldSeconds`.
    std::optional<double> heldPopupSeconds;
};

/// Runs the game from the splash scene until the run's end (see PlayOptions), quits it as a player would,
/// and returns the process exit code: `kExitLevelStuck` when a level ran past its limit
/// or a popup held the game past its own.
int RunPlay(const PlayOptions& options, const PlayEnvironment& env = {});

}  // namespace app
