#pragma once

#include "eng/anim/StateMachineBehaviour.h"
#include "game/services/SoundType.h"

namespace game {

/// On flight states: the flight sound on entry.
class PlayerFlyBehaviour : public eng::StateMachineBehaviour {
public:
    SoundType typeOfFlight = SoundType::Foot_Fly;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace game
