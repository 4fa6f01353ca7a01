#pragma once

#include <atomic>
#include <iostream>
#include <optional>
#include <ostream>

#include "app/FramePacer.h"
#include "app/PlayOptions.h"

namespace app {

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
