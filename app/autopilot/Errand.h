#pragma once

#include <utility>

#include "eng/World.h"
#include "eng/routine/RoutineRunner.h"

namespace app {

/// One errand of the autopilot written as a routine on unscaled time (`eng::Coroutine`): started when what it
/// answers comes into view, resumed at its turn in each look of the autopilot (never by the world's frame, so its
/// presses fall where the look falls), and stopped when its screen goes. A wait is a `co_yield` of what the player
/// waits for (a reaction time, a tap interval, a button); a look the errand is not reached in (something covers
/// the screen) leaves it waiting.
class Errand {
public:
    /// Whether its routine is under way.
    bool Running() const { return runner_.Running(routine_); }
    /// Starts `body` at once up to its first wait; a routine still under way is stopped first.
    void Start(const eng::World& world, eng::Coroutine body) {
        Stop();
        routine_ = runner_.Start(world.Time(), std::move(body));
    }
    /// Goes on with the routine when its wait is over.
    void Resume(const eng::World& world) { runner_.Resume(world.Time()); }
    void Stop() {
        runner_.Stop(routine_);
        routine_ = {};
    }

private:
    eng::RoutineRunner runner_;
    eng::RoutineHandle routine_;
};

}  // namespace app
