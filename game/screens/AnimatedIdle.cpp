/*
 * Gives a shown object an endless scale pulse and a steady spin. Enabling schedules the pulse
 * after the delay, disabling kills the object's tweens, and the spin runs separately in OnUpdate.
 */
#include "game/screens/AnimatedIdle.h"

#include "eng/core/Time.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/tween/Tweens.h"

namespace game {

bool AnimatedIdle::V3Equal(eng::Vector3 a, eng::Vector3 b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    // The limit is on the squared distance, so vectors closer than 0.01 count as equal. A rotation
    // speed of 0.005 on each axis sums to 0.000075 and does not spin.
    return dx * dx + dy * dy + dz * dz < 0.0001;
}

void AnimatedIdle::OnEnable() {
    if (fromScale) transform()->SetLocalScale(from);
    // Tied to this component, so hiding the object cancels the wait with the loop.
    eng::Tweens::DelayedCall(
        delay, [this] { StartBreathing(); }, true)
        .SetTarget(this);
}

void AnimatedIdle::OnDisable() { eng::Tweens::Kill(gameObject()); }

void AnimatedIdle::StartBreathing() {
    if (!gameObject()->activeInHierarchy()) return;
    // The target is an absolute scale, not a factor on the current one. Each leg takes one second,
    // and Yoyo with -1 loops swings back and forth until killed.
    eng::Tweens::Scale(transform(), eng::Vector3::One() * scaleIncrease, 1.0f)
        .SetEase(eng::Ease::InSine)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetUpdate(true);
}

void AnimatedIdle::OnUpdate() {
    if (V3Equal(rotationSpeed, eng::Vector3::Zero())) return;
    transform()->Rotate(rotationSpeed * eng::Time::DeltaTime());
}

}  // namespace game
