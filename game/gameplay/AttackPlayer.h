#pragma once

#include "eng/scene/Component.h"
#include "game/audio/SoundType.h"

namespace game {

/// The runner's punch and kick sounds.
class AttackPlayer : public eng::Component {
public:
    void Init() { ++initCount; }
    /// A punch for Hero_AttackHitPunch, a kick for anything else.
    void PlayAttackSound(SoundType typeOfAttack);

    int initCount = 0;
    int punches = 0;
    int kicks = 0;
};

}  // namespace game
