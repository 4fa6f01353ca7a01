#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "eng/core/Object.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "meta/runtime/Step.h"
#include "meta/runtime/Tween.h"

namespace meta {

/// A chain of steps run one after another, one advance a frame. Every adder appends one step and returns the
/// same routine, so a routine is written as one expression:
///
///     meta::Routine().Delay(0.5f).Then([this] { Open(); }).If([this] { return closed_; }).Start(this);
///
/// The first step is advanced at `Start`; when a step has ended, the next one begins on the following frame,
/// and after the last one `IsCompleted` turns true. A routine started without steps does nothing and completes
/// at once. Copies of a `Routine` are the same routine (they share its steps and its run), so a routine may be
/// kept in a member while it runs and a temporary keeps running after the expression that started it.
class Routine {
public:
    /// A routine without steps.
    Routine();
    /// A routine of the given steps, in order.
    template <class... Steps>
    explicit Routine(StepPtr first, Steps&&... rest) : Routine() {
        Then(std::move(first));
        (Then(std::forward<Steps>(rest)), ...);
    }

    /// Appends a step.
    Routine& Then(StepPtr step);
    /// Appends an engine timed routine as a step (see `CoroutineStep`).
    Routine& Then(eng::Coroutine routine);
    /// Appends a step that calls `action` once and ends at once.
    Routine& Then(std::function<void()> action);
    /// Appends a step that tests `condition`, ends when it is false, and otherwise runs `step` as a nested step to
    /// its end and tests again on the next frame. A step runs once: after it has ended, each later pass only waits
    /// a frame.
    Routine& While(std::function<bool()> condition, StepPtr step);
    /// Appends a step that, each frame, ends when `condition` is false, else calls `action` and waits a frame.
    Routine& While(std::function<bool()> condition, std::function<void()> action);
    /// Appends a wait of `seconds` of scaled game time (`Utility::Delay`).
    Routine& Delay(float seconds);
    /// Appends a wait until `condition` holds, asked once a frame; one that holds already ends it at once.
    Routine& If(std::function<bool()> condition);
    /// Appends `Tween::Interpolate` (used with floats and 3D vectors).
    template <class T>
    Routine& Interpolate(T from, T to, float duration, Tween::Interpolation<T> interpolation,
                         Tween::EasingFunction easing, Tween::Action<T> action, bool useTimeScale = true) {
        return Then(Tween::Interpolate<T>(std::move(from), std::move(to), duration, std::move(interpolation),
                                          std::move(easing), std::move(action), useTimeScale));
    }

    /// Runs the routine as a timed routine of `host` when that component is alive (it then stops with its host),
    /// else on the world's hidden shared runner. Clears `IsCompleted`; a run of this routine still under way is
    /// stopped first, so the routine is never advanced twice a frame. Steps keep their progress: starting a
    /// completed routine completes it again at once.
    Routine& Start(eng::Component* host = nullptr);
    /// Stops the run (on its host, when that is still alive) and marks the routine completed.
    void Stop();
    /// Whether the routine ran to its end or was stopped.
    bool IsCompleted() const;
    /// Whether a run is under way: started, not stopped, not ended, its host alive.
    bool IsRunning() const;

    /// One frame of the routine, as its run advances it: true while it goes on.
    bool MoveNext();
    /// Not supported (logs an error): steps run once.
    void Reset();

    /// The routine as a step of another chain (sharing this routine's steps); it marks this routine completed when
    /// it ends.
    StepPtr AsStep() const;

    /// The world's hidden runner of the routines started without a host: made on first need, one per world, kept
    /// across scene loads.
    static eng::Component* SharedRunner();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace meta
