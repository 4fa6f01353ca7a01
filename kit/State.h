#pragma once

#include <functional>
#include <utility>

namespace kit {

/// One phase entry of a `StateMachine`: the phase and its optional start and end callbacks.
template <class T>
class State {
public:
    using Callback = std::function<void()>;

    State(T phase, Callback onPhaseStarted = {}, Callback onPhaseEnded = {})
        : phase_(phase), onPhaseStarted_(std::move(onPhaseStarted)), onPhaseEnded_(std::move(onPhaseEnded)) {}

    T Phase() const { return phase_; }
    void SetPhase(T phase) { phase_ = phase; }
    const Callback& OnPhaseStarted() const { return onPhaseStarted_; }
    void SetOnPhaseStarted(Callback callback) { onPhaseStarted_ = std::move(callback); }
    const Callback& OnPhaseEnded() const { return onPhaseEnded_; }
    void SetOnPhaseEnded(Callback callback) { onPhaseEnded_ = std::move(callback); }

private:
    T phase_;
    Callback onPhaseStarted_;
    Callback onPhaseEnded_;
};

}  // namespace kit
