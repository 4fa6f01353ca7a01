#pragma once

#include "eng/anim/AnimatorStateInfo.h"

namespace eng {

class Animator;

/// Code attached to a state of an animator controller; each animator bound to the controller gets its own
/// copy. Called when its state is entered, at every animator update while it is current (after the state's
/// time has advanced and its events have run), and when it is left.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    /// The state was entered (its time is 0, or where `Animator::Play` put it).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    /// The state advanced; `state.normalizedTime` is where it is now.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    /// The state is being left for another (or restarted).
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
};

}  // namespace eng
