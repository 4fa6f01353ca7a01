#pragma once

#include "eng/math/AnimationCurve.h"
#include "eng/math/Vector3.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"

namespace game {

/// An entry animation of scale and position, played on real time each time the object is shown, once the
/// screen manager has adjusted the layout: from `startScale` and `startPos` to where the object rests.
class AnimatedEntry : public eng::Component {
public:
    /// `startPos` is relative to the resting position.
    bool offset = true;
    /// Seconds of real time before the animation moves.
    float delay = 0.0f;
    /// Seconds of real time the animation takes.
    float effectTime = 1.0f;
    bool animateScale = true;
    eng::Vector3 startScale{};
    eng::AnimationCurve scaleCurve = eng::AnimationCurve::Linear();
    eng::Vector3 startPos{};
    eng::AnimationCurve posCurve = eng::AnimationCurve::Linear();
    eng::Vector3 endScale{};
    eng::Vector3 endPos{};
    bool animationRunning = false;
    bool animatePosition = false;

    /// Takes the resting scale and position from the object; with `offset`, a non-zero `startPos` is made
    /// absolute and the position animates.
    void SetupVariables();
    /// Puts the object at rest and makes `startPos` relative again.
    void FinishAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Coroutine WaitForLayoutThenAnimate();
    eng::Coroutine Animate();
};

}  // namespace game
