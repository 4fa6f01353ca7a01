#pragma once

#include <vector>

#include "eng/anim/Animator.h"
#include "eng/core/Object.h"
#include "eng/math/AnimationCurve.h"
#include "eng/math/Vector3.h"
#include "eng/render/ParticleSystem.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The punching machine of a finish: it scores the runner's punch from the charge, shows the result filling up,
/// pays 20 to 70 gems and offers one rewarded retry that always breaks it.
class PunchingMachine : public eng::Component {
public:
    PunchingMachine() { instance = this; }

    /// The machine made last; reads as none once its level is torn down.
    static eng::Handle<PunchingMachine> instance;

    /// The punch's small blows.
    void SmallHit();
    /// The punch's final blow: scores the charge.
    void BigHit();
    /// Starts the result display for a score of `value` (0..1).
    void PunchMachine(float value);
    /// Pays the result and reports the level won 2 s later.
    void ValidateFinalScore();
    /// Back to the state before a punch: the display, gauges and stars, and the runner's machine pose.
    void ResetValues();
    /// After a watched video: a fresh charge 2.33 s later, whose punch scores full.
    void RestartHitWithMaxPower();
    void RestartChargingPower();

    /// Gems for a score of `score` (0..1).
    static int GemsFor(float score);
    /// What the display shows for a shown value of `shown` (0..1): a whole number, halves to even, at most 999.
    static int DisplayedScore(float shown);

    /// A force at or above this share of the bar counts as a full punch.
    static constexpr float kFullPunchThreshold = 0.96f;
    /// Seconds from the retry's video to its charge.
    static constexpr float kRetryDelay = 2.33f;

    eng::AnimationCurve defaultLerpCurve, maxPowerLerpCurve;
    eng::Handle<eng::ui::Label> scoreTMP;
    eng::Handle<eng::ParticleSystem> endScoreVfx, smallHitVfx, bigHitVfx;
    eng::Handle<eng::Animator> animator;
    /// Scaled by the result.
    eng::Handle<eng::GameObject> powerGauge, sideGauge;
    eng::Handle<eng::GameObject> darkBg, endVfx, breakMachineGo;
    /// Star i stands for a score of 0.2 i.
    std::vector<eng::Handle<eng::GameObject>> starsOn;
    std::vector<eng::Handle<eng::GameObject>> objectsToDisableWhenMaxPower;
    float defaultTimeToShowFinalResult = 3;
    float maxPowerTimeToShowFinalResult = 1;
    float scoreValue = 0;
    eng::Vector3 initialSideGaugeScale{1, 1, 1};
    const eng::AnimationCurve* lerpCurveToUse = nullptr;
    float timeToShowFinalResult = 0;
    /// The rewarded retry is under way; never cleared, the machine belongs to its level.
    bool maxPower = false;

protected:
    void OnCreate() override;

private:
    eng::Coroutine ShowResult(float value);
    eng::Coroutine WaitThenRestartCharging();
    void SetMachineTrigger(const char* trigger);
    void SetStar(size_t star, bool on);
};

}  // namespace game
