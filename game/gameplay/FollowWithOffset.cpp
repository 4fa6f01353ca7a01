/*
 * Places the object at the target's position plus an offset each physics step, then writes back
 * the rotation saved at creation.
 */
#include "game/gameplay/FollowWithOffset.h"

#include <algorithm>

#include "eng/core/Time.h"

namespace game {

void FollowWithOffset::OnCreate() {
    initialRotation = setRotationModeToLocal ? transform()->localRotation() : transform()->rotation();
}

void FollowWithOffset::OnFixedUpdate() {
    eng::GameObject* followed = target.Get();
    if (!followed) return;
    const eng::Vector3 goal = followed->transform()->position() + offset;
    if (lerp) {
        // The clamp stops a large step from overshooting; speed 5 with a 0.02 s step closes a
        // tenth of the gap.
        const float t = std::clamp(lerpSpeed * eng::Time::FixedDeltaTime(), 0.0f, 1.0f);
        transform()->SetPosition(eng::Vector3::Lerp(transform()->position(), goal, t));
    } else {
        transform()->SetPosition(goal);
    }
    if (setRotationModeToLocal)
        transform()->SetLocalRotation(initialRotation);
    else
        transform()->SetRotation(initialRotation);
}

}  // namespace game
