#pragma once

#include <vector>

#include "eng/anim/StateMachineBehaviour.h"
#include "eng/core/Object.h"

namespace game {

class Player;

/// On run states: a footstep whenever the loop passes one of the designer's foot times.
class PlayerRunBehaviour : public eng::StateMachineBehaviour {
public:
    /// Phases of a loop, in [0, 1).
    std::vector<float> LeftFootstepsTimes;
    std::vector<float> RightFootstepsTimes;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;

private:
    eng::Handle<Player> player_;
    float last_ = 0;
};

}  // namespace game
