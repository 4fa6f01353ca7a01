#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "eng/core/Event.h"
#include "eng/trace/Trace.h"
#include "kit/State.h"

namespace kit {

/// A phase machine over the enumeration T (a plain object). T needs a `PhaseName(T)` found by lookup; every
/// change is traced as a phase of the machine's log tag.
template <class T>
class StateMachine {
public:
    explicit StateMachine(std::string logTag = {}) { SetLogTag(std::move(logTag)); }

    T CurrentPhase() const { return currentPhase_; }
    const std::string& LogTag() const { return logTag_; }
    /// An empty tag stores "StateMachine".
    void SetLogTag(std::string logTag) { logTag_ = logTag.empty() ? std::string("StateMachine") : std::move(logTag); }

    /// Registers a state; ignored when a state of the same phase is registered.
    void AddState(State<T> state) {
        if (Find(state.Phase())) return;
        states_.push_back(std::move(state));
    }
    /// Removes every state of `phase`.
    void Removestate(T phase) {
        std::erase_if(states_, [&](const State<T>& s) { return s.Phase() == phase; });
    }

    /// Ends the current phase, enters `phase` and runs its start callback. With `allowSameState` true a
    /// request for the current phase does nothing (the flag guards against a repeat, whatever its name says).
    /// Nothing runs after the start callback, so that callback may change the phase again.
    void ChangeState(T phase, bool allowSameState) {
        if (allowSameState && phase == currentPhase_) return;
        // Callbacks are copied before they run: a callback may register or remove states.
        if (const State<T>* current = Find(currentPhase_); current && current->OnPhaseEnded()) {
            auto onEnded = current->OnPhaseEnded();
            onEnded();
        }
        currentPhase_ = phase;
        OnStateChanged();
        if (const State<T>* next = Find(phase); next && next->OnPhaseStarted()) {
            auto onStarted = next->OnPhaseStarted();
            onStarted();
        }
    }

    /// Traces the current phase and raises `StateChanged` with it.
    void OnStateChanged() {
        eng::Trace::Phase(logTag_, PhaseName(currentPhase_));
        StateChanged.Invoke(currentPhase_);
    }

    eng::Event<StateMachine, T> StateChanged;

private:
    const State<T>* Find(T phase) const {
        auto it = std::find_if(states_.begin(), states_.end(), [&](const State<T>& s) { return s.Phase() == phase; });
        return it == states_.end() ? nullptr : &*it;
    }

    std::vector<State<T>> states_;
    T currentPhase_{};
    std::string logTag_;
};

}  // namespace kit
