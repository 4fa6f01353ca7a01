/*
 * Counts each footstep, and plays its sound only when a `SoundManager` exists.
 */
#include "gameplay/FootstepPlayer.h"

#include "core/SoundManager.h"

namespace game {

void FootstepPlayer::PlayFootstep() {
    ++footstepsPlayed;
    if (SoundManager::Exists()) SoundManager::Instance()->PlaySfxOneShot(soundContext, soundType);
}

}  // namespace game
