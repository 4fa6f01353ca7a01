#pragma once

#include "eng/core/Object.h"
#include "eng/math/Vector3.h"
#include "game/kit/Tweener.h"

namespace eng {
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace eng

namespace game {

/// Tweens a vector from each step's origin to its target (progress kept within 0 to 1); subclasses write it.
class TransformTweener : public Tweener<TransformTweenData> {
public:
    /// The set rectangle, else the first one on the object or below (looked up at every call).
    eng::ui::RectTransform* RectTransform() const;
    /// The set transform, else the object's own.
    eng::Transform* Transform() const;
    /// Appends a step from `origin` to `target` over `seconds`, for tweens built in code.
    void AddStep(float seconds, eng::Vector3 origin, eng::Vector3 target);

    eng::Handle<eng::ui::RectTransform> m_RectTransform;
    eng::Handle<eng::Transform> m_Transform;
    eng::Vector3 lerpValue{};

protected:
    void InterpolateTween(const TransformTweenData& tween, float progress) override;
    /// Where rotation and scale are written: the rectangle's object, else the transform.
    eng::Transform* PoseTarget() const;
};

/// The anchored position of the rectangle when there is one, else the world (`inWorldSpace`) or local position.
class PositionTweener : public TransformTweener {
public:
    /// The first step's positions.
    void SetPositions(eng::Vector3 origin, eng::Vector3 target);

    bool inWorldSpace = false;

protected:
    void InterpolateTween(const TransformTweenData& tween, float progress) override;
};

/// Local Euler angles, in degrees.
class RotationTweener : public TransformTweener {
public:
    /// The first step's angles.
    void SetRotations(eng::Vector3 origin, eng::Vector3 target);

protected:
    void InterpolateTween(const TransformTweenData& tween, float progress) override;
};

/// Local scale.
class ScaleTweener : public TransformTweener {
protected:
    void InterpolateTween(const TransformTweenData& tween, float progress) override;
};

}  // namespace game
