/*
 * Binds the clip event "FlyEffects" to a handler that plays one flight sound, or none while no
 * SoundManager exists.
 */
#include "game/gameplay/FlyEvent.h"

#include "game/services/SoundManager.h"

namespace game {

FlyEvent::FlyEvent() {
    BindAnimationEvent("FlyEffects", [this](const eng::AnimationEvent&) { FlyEffects(); });
}

void FlyEvent::FlyEffects() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::HeroVexmoor, SoundType::Foot_Fly);
}

}  // namespace game
