/*
 * Starts the sound from OnEnable, directly or through a coroutine that waits first and then calls
 * the same Play.
 */
#include "game/services/ButtonIntroSound.h"

#include "game/services/SoundManager.h"

namespace game {

void ButtonIntroSound::OnEnable() {
    // With `delay` off, `delayAmount` is ignored.
    if (delay)
        StartRoutine(PlayLater(delayAmount));
    else
        Play();
}

eng::Coroutine ButtonIntroSound::PlayLater(float seconds) {
    co_yield eng::WaitForSeconds{seconds};
    Play();
}

void ButtonIntroSound::Play() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfxOneShot(SoundContext, SoundType);
}

}  // namespace game
