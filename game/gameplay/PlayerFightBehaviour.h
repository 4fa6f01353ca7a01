#pragma once

#include "eng/anim/StateMachineBehaviour.h"
#include "eng/core/Object.h"
#include "game/services/SoundType.h"

namespace game {

class Player;

/// On attack states: the attack sound once per loop, when the loop passes `attackTime`.
class PlayerFightBehaviour : public eng::StateMachineBehaviour {
public:
    float attackTime = 0;
    SoundType typeOfAttack = SoundType::Hero_AttackHitPunch;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;

private:
    eng::Handle<Player> player_;
    float last_ = 0;
};

}  // namespace game
