#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "eng/core/Object.h"
#include "eng/routine/Coroutine.h"

namespace eng {

class Component;
struct TimeState;

/// Which waits a pass of the scheduler resumes: each routine waits in exactly one phase of the frame.
enum class WaitPhase {
    /// Every wait but the two below, resumed after the frame callbacks.
    Frame,
    /// `WaitForEndOfFrame`, resumed after the late callbacks.
    EndOfFrame,
    /// `WaitForFixedUpdate`, resumed after each physics step.
    FixedStep,
};

/// The world's timed routines, in start order. A routine is resumed by the pass of its wait's phase once its
/// wait is over, never in the frame it yielded in (but for end-of-frame and physics-step waits); a nested
/// routine runs at once up to its first yield and its parent goes on as soon as it ends. Routines whose host
/// is gone end at the next pass of their phase. A pass looks only at the routines waiting in its phase, and a
/// wait for seconds is not looked at before its due time.
class RoutineScheduler {
public:
    /// Reads the frame and clocks from `time`, which outlives the scheduler.
    explicit RoutineScheduler(const TimeState& time);
    /// Frees the body of every routine still held.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` on `host` at once up to its first yield; an inactive or dead host logs an error and starts
    /// nothing.
    RoutineHandle Start(Component* host, Coroutine routine);
    /// Runs `routine` of no scene object at once up to its first yield: it ends only when it returns or is
    /// stopped (the routines of a `RoutineRunner`).
    RoutineHandle StartUnhosted(Coroutine routine);
    /// Whether `routine` was started here and has not ended.
    bool Running(RoutineHandle routine) const;
    /// Stops a routine and the nested ones it waits for; nothing when it has ended.
    void Stop(RoutineHandle routine);
    /// Stops every routine hosted by `host`.
    void StopAllOf(const Component* host);
    /// Resumes the routines of `phase` whose wait is over, in start order. Routines started during the pass
    /// wait for a later one.
    void Resume(WaitPhase phase);
    /// Forgets the routines that have ended; not while a pass is running.
    void Compact();
    /// Frees every routine body now (the world's teardown).
    void Clear();

private:
    struct Routine;

    RoutineHandle Add(Handle<Component> host, const Component* hostKey, bool hosted, Coroutine routine);
    void ResumeRoutine(Routine* r);
    void Finish(Routine* r);
    bool Ready(const Routine& r) const;

    void Place(Routine* r);
    void Unlist(Routine* r);
    void Wake();

    const TimeState& time_;
    std::vector<std::unique_ptr<Routine>> routines_;
    uint64_t nextId_ = 0;
    int passes_ = 0;  // passes of Resume under way (a routine's body may step into another)
    // Per phase, in start order, the routines a pass of that phase looks at: those waiting in it, but for the
    // waits for seconds, which sleep in `sleepers_` (scaled, unscaled) by due time until a frame's pass reaches
    // it. A routine waiting for a nested one is in neither until that one ends.
    std::vector<Routine*> watch_[3];
    struct Sleeper {
        double due;
        Routine* routine;
    };
    std::vector<Sleeper> sleepers_[2];
    uint64_t changes_ = 0;   // entries added to or taken from `watch_`, so a pass knows when its place moved
    bool finished_ = false;  // a routine ended since the last `Compact`
};

}  // namespace eng
