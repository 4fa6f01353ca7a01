/*
 * Plays a scale and position entry whenever the object is enabled. A routine waits for the layout,
 * SetupVariables records the resting pose, and Animate moves from the start values to it.
 * FinishAnimation restores that pose both at the normal end and when the object is disabled
 * midway.
 */
#include "game/screens/AnimatedEntry.h"

#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/scene/Transform.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

bool LayoutAdjusted() {
    // A scene without a screen manager has no layout to wait for.
    const UIManager* ui = UIManager::Instance();
    return !ui || ui->uiElementsAdjusted;
}

}  // namespace

void AnimatedEntry::OnEnable() { StartRoutine(WaitForLayoutThenAnimate()); }

void AnimatedEntry::OnDisable() {
    // Must come before the next enable, which reads the resting pose from the transform: left
    // midway, the object would take a half-animated pose as its rest.
    if (animationRunning) FinishAnimation();
    StopAllRoutines();
}

void AnimatedEntry::SetupVariables() {
    endScale = transform()->localScale();
    endPos = transform()->localPosition();
    if (offset && startPos.SqrMagnitude() >= 1e-10f) {
        animatePosition = true;
        // With a rest at y 100 and `startPos` y -50, the start becomes 50. FinishAnimation
        // subtracts 100 again, so the next showing begins from -50 and does not drift.
        startPos += endPos;
    }
}

void AnimatedEntry::FinishAnimation() {
    transform()->SetLocalScale(endScale);
    if (animatePosition) {
        transform()->SetLocalPosition(endPos);
        startPos -= endPos;
    }
    animationRunning = false;
}

eng::Coroutine AnimatedEntry::WaitForLayoutThenAnimate() {
    while (!LayoutAdjusted()) co_yield eng::WaitForFixedUpdate{};
    SetupVariables();
    if (!animationRunning) co_yield Animate();
}

eng::Coroutine AnimatedEntry::Animate() {
    animationRunning = true;
    if (animateScale) transform()->SetLocalScale(startScale);
    if (animatePosition) transform()->SetLocalPosition(startPos);
    // Without a delay the first frame already moves, as it does after one.
    if (delay > 0.0f) co_yield eng::WaitForSecondsRealtime{delay};
    // Taken after the delay, so the waiting time does not count towards the effect.
    double last = eng::Time::RealtimeSinceStartup();
    float t = 0.0f;
    while (true) {
        const double now = eng::Time::RealtimeSinceStartup();
        t += static_cast<float>(now - last);
        last = now;
        // A zero or negative duration gives 1 at once, which avoids the division and ends in a
        // single step.
        const float q = effectTime > 0.0f ? eng::Mathf::Clamp01(t / effectTime) : 1.0f;
        if (animateScale) transform()->SetLocalScale(startScale + (endScale - startScale) * scaleCurve.Evaluate(q));
        if (animatePosition) transform()->SetLocalPosition(startPos + (endPos - startPos) * posCurve.Evaluate(q));
        if (q >= 1.0f) break;
        co_yield eng::NextFrame{};
    }
    FinishAnimation();
    co_yield eng::NextFrame{};
}

}  // namespace game
