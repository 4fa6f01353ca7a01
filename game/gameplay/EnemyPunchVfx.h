#pragma once

#include "eng/anim/AnimationEventReceiver.h"
#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// Beside the boss's animator: its punch clip calls `PunchVFX`, which shows the punch effect at `vfxLocation`.
class EnemyPunchVfx : public eng::Component, public eng::AnimationEventReceiver {
public:
    EnemyPunchVfx();

    void PunchVFX();

    eng::Handle<eng::GameObject> vfxLocation;
};

}  // namespace game
