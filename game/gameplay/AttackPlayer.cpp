#include "game/gameplay/AttackPlayer.h"

namespace game {

void AttackPlayer::PlayAttackSound(SoundType typeOfAttack) {
    if (typeOfAttack == SoundType::Hero_AttackHitPunch)
        ++punches;
    else
        ++kicks;
}

}  // namespace game
