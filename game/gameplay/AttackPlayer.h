#pragma once

#include <vector>

#include "eng/audio/AudioSource.h"
#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "game/services/SoundData.h"
#include "game/services/SoundType.h"

namespace game {

/// The runner's punch and kick sounds, one clip of the sound table's entries drawn for each blow.
class AttackPlayer : public eng::Component {
public:
    /// Takes the sound table's punch and kick entries.
    void Init();
    /// A punch for Hero_AttackHitPunch, a kick for anything else.
    void PlayAttackSound(SoundType typeOfAttack);
    void PlayPunch();
    void PlayKick();

    eng::Handle<eng::AudioSource> SoundSource;
    std::vector<SoundData> punchSounds;
    std::vector<SoundData> kickSounds;

private:
    void PlayOneOf(const std::vector<SoundData>& entries);
};

}  // namespace game
