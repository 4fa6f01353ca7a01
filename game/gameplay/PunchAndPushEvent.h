#pragma once

#include "eng/anim/AnimationEventReceiver.h"
#include "eng/core/Object.h"
#include "eng/math/Vector3.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// Beside a grunt's animator: its punch's blow, which throws the runner back against the speed it came with.
class PunchAndPushEvent : public eng::Component, public eng::AnimationEventReceiver {
public:
    PunchAndPushEvent();

    /// The blow: input off, the punch effect at the hand, the push back, the hit feedback, input on 0.2 s later.
    void OnPunch();

    /// Seconds the runner goes without input after the blow.
    static constexpr float kInputOffSeconds = 0.2f;

    /// The runner's velocity when the punch began; written by the grunt.
    eng::Vector3 initialSpeed{};
    eng::Handle<eng::GameObject> hand;

private:
    eng::Coroutine GiveInputBack();
};

}  // namespace game
