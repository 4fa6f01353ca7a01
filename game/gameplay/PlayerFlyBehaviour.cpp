/*
 * Plays the sound set in typeOfFlight each time a flight state is entered, if a SoundManager
 * exists.
 */
#include "game/gameplay/PlayerFlyBehaviour.h"

#include "game/services/SoundManager.h"

namespace game {

void PlayerFlyBehaviour::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&, int) {
    if (SoundManager::Exists()) SoundManager::Instance()->PlaySfxOneShot(SoundContext::HeroVexmoor, typeOfFlight);
}

}  // namespace game
