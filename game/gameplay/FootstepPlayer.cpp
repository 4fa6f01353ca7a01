#include "game/gameplay/FootstepPlayer.h"

#include "game/audio/SoundManager.h"

namespace game {

void FootstepPlayer::PlayFootstep() {
    ++footstepsPlayed;
    if (SoundManager::Exists()) SoundManager::Instance()->PlaySfxOneShot(soundContext, soundType);
}

}  // namespace game
