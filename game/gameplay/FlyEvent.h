#pragma once

#include "eng/anim/AnimationEventReceiver.h"
#include "eng/scene/Component.h"

namespace game {

/// Beside a flying hero's animator: its clips' flight sound.
class FlyEvent : public eng::Component, public eng::AnimationEventReceiver {
public:
    FlyEvent();

    /// One-shot (HeroVexmoor, Foot_Fly).
    void FlyEffects();
};

}  // namespace game
