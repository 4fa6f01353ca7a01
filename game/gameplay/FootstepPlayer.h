#pragma once

#include <vector>

#include "eng/audio/AudioSource.h"
#include "eng/core/Object.h"
#include "game/services/SoundContext.h"
#include "game/services/SoundData.h"
#include "game/services/SoundType.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The runner's footstep sounds: a set of the sound table's entries, chosen by gait, one drawn at random per step
/// and played once on its own source, so steps may overlap.
class FootstepPlayer : public kit::SceneSingleton<FootstepPlayer> {
public:
    // Room for a set, so a gait change in a run allocates nothing.
    FootstepPlayer() { soundDatas.reserve(16); }

    /// Selects the set of the table's entries for (`context`, `type`); with "NEW_SFX" on the source plays at 0.2.
    void Init(SoundContext context, SoundType type);
    /// One entry of the set drawn at random: its new clip with "NEW_SFX" on when it has one, else its clip.
    /// Nothing without a set or with an empty one.
    void PlayFootstep();

    eng::Handle<eng::AudioSource> SoundSource;
    /// The current set: entries of the sound table, which outlives the runner (empty until `Init`).
    std::vector<const SoundData*> soundDatas;
    SoundContext soundContext = SoundContext::Gameplay;
    SoundType soundType = SoundType::Foot_Walk;
    int footstepsPlayed = 0;
};

}  // namespace game
