#pragma once

#include "game/audio/SoundContext.h"
#include "game/audio/SoundType.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// The runner's footstep sound.
class FootstepPlayer : public SceneSingleton<FootstepPlayer> {
public:
    /// Chooses the footstep sound.
    void Init(SoundContext context, SoundType type) {
        soundContext = context;
        soundType = type;
    }
    /// One footstep of the current set.
    void PlayFootstep();

    SoundContext soundContext = SoundContext::Gameplay;
    SoundType soundType = SoundType::Foot_Walk;
    int footstepsPlayed = 0;
};

}  // namespace game
