/*
 * Times an attack sound by comparing each frame's progress through the animation loop with the
 * previous frame's.
 */
#include "game/gameplay/PlayerFightBehaviour.h"

#include <cmath>

#include "eng/anim/Animator.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/AttackPlayer.h"
#include "game/gameplay/Player.h"

namespace game {

void PlayerFightBehaviour::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
    player_ = animator.gameObject()->GetComponentInParent<Player>();
    last_ = 0;
}

void PlayerFightBehaviour::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& state, int) {
    const float p = std::fmod(state.normalizedTime, 1.0f);
    // With attackTime 0.4, going from 0.35 to 0.42 plays the sound; 0.42 to 0.5 does not. The wrap
    // to a small value arms it again.
    if (p >= attackTime && attackTime > last_)
        if (Player* player = player_.Get())
            if (AttackPlayer* attacks = player->refs.Attacks.Get()) attacks->PlayAttackSound(typeOfAttack);
    last_ = p;
}

}  // namespace game
