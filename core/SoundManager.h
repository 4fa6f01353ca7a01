#pragma once

#include "core/SceneSingleton.h"
#include "core/SoundContext.h"
#include "core/SoundType.h"

namespace game {

/// Plays the game's sounds, addressed by (context, type).
class SoundManager : public SceneSingleton<SoundManager> {
public:
    void Init();
    /// One sound on the one-shot source; traced as kind "sound".
    void PlaySfxOneShot(SoundContext soundContext, SoundType soundType);
};

}  // namespace game
