#pragma once

#include <memory>

#include "eng/routine/Coroutine.h"

namespace eng {

class RoutineScheduler;
struct TimeState;

/// Timed routines of something that is no scene object and steps itself beside the world (a driver that looks
/// after each frame): they run only when their owner resumes them, at the point of its own step it chooses, and
/// end only when they return or are stopped. Their waits mean what a component's do, read from the clocks the
/// owner passes in: a routine resumes at a later step than the one it yielded in, once its wait is over. A runner
/// knows no frame end or physics step of its own: `WaitForEndOfFrame` and `WaitForFixedUpdate` resume at the end
/// of the owner's step that passes them.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Runs `routine` at once up to its first yield, on the clocks of `time`.
    RoutineHandle Start(const TimeState& time, Coroutine routine);
    /// Resumes the routines whose wait is over at `time`, in start order; those started meanwhile wait for a
    /// later step.
    void Resume(const TimeState& time);
    /// Stops a routine and the nested ones it waits for; nothing when it has ended.
    void Stop(RoutineHandle routine);
    /// Whether `routine` was started here and has not ended.
    bool Running(RoutineHandle routine) const;

private:
    // The owner's clocks as of its last call: the routines' waits read them.
    std::unique_ptr<TimeState> time_;
    std::unique_ptr<RoutineScheduler> routines_;
};

}  // namespace eng
