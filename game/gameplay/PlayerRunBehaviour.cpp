/*
 * Plays footsteps in time with a looping run clip by comparing the loop's phase at this update
 * with the phase at the one before.
 */
#include "game/gameplay/PlayerRunBehaviour.h"

#include <cmath>

#include "eng/anim/Animator.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/FootstepPlayer.h"
#include "game/gameplay/Player.h"

namespace game {

void PlayerRunBehaviour::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
    player_ = animator.gameObject()->GetComponentInParent<Player>();
    last_ = 0;
}

void PlayerRunBehaviour::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& state, int) {
    // Drops the finished loops: 3.25 becomes phase 0.25.
    const float p = std::fmod(state.normalizedTime, 1.0f);
    auto step = [&](const std::vector<float>& times) {
        for (float t : times) {
            // Going from phase 0.20 to 0.30 passes a foot time of 0.25. The step counts as taken
            // even when there is no FootstepPlayer to sound it.
            if (p >= t && t > last_) {
                if (Player* player = player_.Get())
                    if (FootstepPlayer* feet = player->refs.Footsteps.Get()) feet->PlayFootstep();
                return true;
            }
        }
        return false;
    };
    // At most one footstep per update: a left foot wins over a right one.
    if (!step(LeftFootstepsTimes)) step(RightFootstepsTimes);
    last_ = p;
}

}  // namespace game
