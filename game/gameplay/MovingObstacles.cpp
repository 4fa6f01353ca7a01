/*
 * Drives the three obstacle types from clocks they advance by the frame's delta time. The angle or
 * offset is computed afresh from the clock each frame instead of being added to the transform, so
 * errors do not build up and a long frame only skips ahead.
 */
#include "game/gameplay/MovingObstacles.h"

#include <cmath>

#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/tween/Easing.h"
#include "game/records/GameConfiguration.h"
#include "game/services/SoundArea.h"

namespace game {

// ---- SideObstacle ----

float SideObstacle::AngleAt(float t) {
    // Falls from 90 degrees to 0 in the first 2 s, then rises in 1 s: at t = 2.5, `up` is 0.5 and
    // the angle about 84. From 3 s to 3.25 s the clamp holds the arm at 90.
    if (t < kDownSeconds) return kUpAngle * (1.0f - eng::Easing::Evaluate(eng::Ease::OutBounce, t / kDownSeconds));
    const float up = std::fmin(1.0f, (t - kDownSeconds) / kUpSeconds);
    return kUpAngle * eng::Easing::Evaluate(eng::Ease::OutQuart, up);
}

void SideObstacle::OnStart() {
    untilFirst_ = eng::Random::Range(0.0f, kMaxStartDelay);
    if (const eng::GameObject* arm = brat.Get()) base_ = arm->transform()->localEulerAngles();
}

void SideObstacle::OnUpdate() {
    const float dt = eng::Time::DeltaTime();
    bool swingStarts = false;
    if (inSwing_ < 0) {
        untilFirst_ -= dt;
        if (untilFirst_ > 0) return;
        inSwing_ = 0;
        swingStarts = true;
    } else {
        inSwing_ += dt;
        if (inSwing_ >= kRepeatSeconds) {
            // Keeps the remainder so the rhythm does not drift: 3.27 s becomes 0.02 s, not 0.
            inSwing_ -= kRepeatSeconds;
            swingStarts = true;
        }
    }
    eng::GameObject* arm = brat.Get();
    if (!arm) return;
    if (swingStarts)
        if (SoundArea* sound = sfx.Get()) sound->DirectPlay();
    eng::Vector3 angles = base_;
    angles.z = AngleAt(inSwing_);
    arm->transform()->SetLocalEulerAngles(angles);
}

// ---- SpinObstacle ----

void SpinObstacle::OnStart() {
    started_ = true;
    if (const eng::GameObject* bar = brat.Get()) base_ = bar->transform()->localEulerAngles();
}

void SpinObstacle::OnUpdate() {
    eng::GameObject* bar = brat.Get();
    if (!started_ || !bar || fullRotationTime <= 0) return;
    // Wrapping at one turn keeps the number small, so precision does not fade in a long session.
    elapsed_ = std::fmod(elapsed_ + eng::Time::DeltaTime(), fullRotationTime);
    eng::Vector3 angles = base_;
    angles.y = base_.y + 360.0f * elapsed_ / fullRotationTime;
    bar->transform()->SetLocalEulerAngles(angles);
}

// ---- LeftRightObstacle ----

float LeftRightObstacle::OffsetAt(float t, float limit, float each) {
    if (each <= 0) return -limit;
    // With limit 3 and each 2, t = 1 gives 0, t = 2 the right edge at 3, and t = 3 gives 0 again
    // on the way back.
    const float phase = std::fmod(t, 2 * each);
    const float f = phase <= each ? phase / each : 2.0f - phase / each;
    return -limit + 2 * limit * f;
}

void LeftRightObstacle::OnStart() { started_ = true; }

void LeftRightObstacle::OnUpdate() {
    eng::GameObject* moving = objectToMove.Get();
    if (!started_ || !moving) return;
    elapsed_ += eng::Time::DeltaTime();
    const GameConfiguration* config = GameConfiguration::Instance();
    const float limit = config ? config->roadXLim : 0.0f;
    const float each = config ? config->timeItTakesToPingPong : 0.0f;
    // Until the delay is over the block waits at the left edge, where the slide begins.
    const float t = elapsed_ - startDelay;
    moving->transform()->SetLocalPosition({t < 0 ? -limit : OffsetAt(t, limit, each), 0, 0});
}

}  // namespace game
