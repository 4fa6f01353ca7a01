/*
 * Turns a step's progress into a vector and writes it to a rectangle or transform. The base class
 * computes `lerpValue`, and each subclass calls it first and then applies that value as position,
 * angles or scale. Targets are looked up again at every write, so a handle set or lost during
 * playback takes effect on the next frame.
 */
#include "game/kit/TransformTweener.h"

#include "eng/math/Mathf.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/RectTransform.h"

namespace game {

eng::ui::RectTransform* TransformTweener::RectTransform() const {
    if (eng::ui::RectTransform* set = m_RectTransform.Get()) return set;
    return gameObject()->GetComponentInChildren<eng::ui::RectTransform>();
}

eng::Transform* TransformTweener::Transform() const {
    if (eng::Transform* set = m_Transform.Get()) return set;
    return transform();
}

// The step keeps the default linear curve. With 0 seconds it shows its target on the first update.
void TransformTweener::AddStep(float seconds, eng::Vector3 origin, eng::Vector3 target) {
    TransformTweenData step;
    step.duration = seconds;
    step.origin = origin;
    step.target = target;
    tweenDatas.push_back(std::move(step));
}

eng::Transform* TransformTweener::PoseTarget() const {
    // Rotation and scale of a control stay on its object's transform.
    if (const eng::ui::RectTransform* rect = RectTransform()) return rect->transform();
    return Transform();
}

void TransformTweener::InterpolateTween(const TransformTweenData& tween, float progress) {
    // A curve that overshoots is cut at the ends: from 2 to 6, progress 0.25 gives 3 and progress
    // 1.2 gives 6.
    const float p = eng::Mathf::Clamp01(progress);
    lerpValue = tween.origin + (tween.target - tween.origin) * p;
}

void PositionTweener::SetPositions(eng::Vector3 origin, eng::Vector3 target) {
    if (!HasSteps()) return;
    tweenDatas.front().origin = origin;
    tweenDatas.front().target = target;
}

void PositionTweener::InterpolateTween(const TransformTweenData& tween, float progress) {
    TransformTweener::InterpolateTween(tween, progress);
    if (eng::ui::RectTransform* rect = RectTransform()) {
        // An anchored position has two axes, so z is dropped, and `inWorldSpace` plays no part.
        rect->anchoredPosition = {lerpValue.x, lerpValue.y};
    } else if (eng::Transform* target = Transform()) {
        if (inWorldSpace)
            target->SetPosition(lerpValue);
        else
            target->SetLocalPosition(lerpValue);
    }
}

void RotationTweener::SetRotations(eng::Vector3 origin, eng::Vector3 target) {
    if (!HasSteps()) return;
    tweenDatas.front().origin = origin;
    tweenDatas.front().target = target;
}

void RotationTweener::InterpolateTween(const TransformTweenData& tween, float progress) {
    TransformTweener::InterpolateTween(tween, progress);
    // The angles are blended as plain numbers, not along the shortest turn: 350 to 10 passes
    // through 180.
    if (eng::Transform* target = PoseTarget()) target->SetLocalEulerAngles(lerpValue);
}

void ScaleTweener::InterpolateTween(const TransformTweenData& tween, float progress) {
    TransformTweener::InterpolateTween(tween, progress);
    if (eng::Transform* target = PoseTarget()) target->SetLocalScale(lerpValue);
}

}  // namespace game
