#pragma once

#include "eng/anim/AnimationEventReceiver.h"
#include "eng/scene/Component.h"

namespace game {

/// Beside each of the runner's animators: the hit effects its attack clips call, and the punching machine's blows
/// forwarded to the machine.
class PlayerPunchEvent : public eng::Component, public eng::AnimationEventReceiver {
public:
    PlayerPunchEvent();

    /// A fight blow: the boss's hit reaction (not at the mid-level boss), sound, effect and a light haptic.
    void Punch();
    /// The final blow's effect, sound and a medium haptic.
    void FinalPunch();
    void SmallHitPunchingMachine();
    void BigHitPunchingMachine();
};

}  // namespace game
