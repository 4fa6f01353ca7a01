/*
 * Scores the finishing punch and plays out its result. BigHit turns the charge into a share of 1
 * and starts ShowResult, which animates gauges, stars and number over several frames and leaves
 * the score in scoreValue. A normal punch then stops at the proposal, and ValidateFinalScore pays
 * when called. RestartHitWithMaxPower instead sets maxPower, resets the display and charges again,
 * and the next ShowResult takes a full score and pays by itself.
 */
#include "game/gameplay/PunchingMachine.h"

#include <cmath>
#include <string>

#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/scene/Show.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/services/SoundManager.h"

namespace game {

using namespace player_lookups;

eng::Handle<PunchingMachine> PunchingMachine::instance;

namespace {

constexpr float kStarStep = 0.2f;
constexpr float kWinReportDelay = 2.0f;

void ShowProposal(bool on) {
    if (PunchingMachineManager* manager = PunchingMachineManager::Instance()) eng::Show(manager->rvProposalGo, on);
}

void Scale(const eng::Handle<eng::GameObject>& gauge, eng::Vector3 scale) {
    if (eng::GameObject* go = gauge.Get()) go->transform()->SetLocalScale(scale);
}

// Switches the two cameras in opposite directions, so both calls have to stay together.
void ZoomOnMachine(bool zoom) {
    ShowCamera(&Cameras::punchingMachineCamera, !zoom);
    ShowCamera(&Cameras::punchingMachineCameraZoom, zoom);
}

}  // namespace

// Kept from before any animation, because ShowResult starts from this scale and ResetValues
// returns to it.
void PunchingMachine::OnCreate() {
    if (eng::GameObject* side = sideGauge.Get()) initialSideGaugeScale = side->transform()->localScale();
}

void PunchingMachine::SetMachineTrigger(const char* trigger) {
    if (eng::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void PunchingMachine::SetStar(size_t star, bool on) {
    if (star < starsOn.size()) eng::Show(starsOn[star], on);
}

// The checks run from the top down, so the first match wins: 0.85 pays 50. A charge of 96 or more
// arrives as 1 from BigHit and pays 70.
int PunchingMachine::GemsFor(float score) {
    if (score >= 0.99f) return 70;
    if (score >= 0.9f) return 60;
    if (score >= 0.8f) return 50;
    if (score >= 0.7f) return 40;
    if (score >= 0.6f) return 30;
    return 20;
}

int PunchingMachine::DisplayedScore(float shown) {
    // Halves go to the even neighbour, whatever the floating-point rounding mode.
    const double x = static_cast<double>(shown) * 1000.0;
    // Splits 2.5 into 2 and a rest of 0.5: the even 2 stays, while 3.5 goes up to 4. A full score
    // of 1 makes 1000 and is cut to 999.
    double whole = std::floor(x);
    const double rest = x - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole < 0) return 0;
    return whole > 999 ? 999 : static_cast<int>(whole);
}

void PunchingMachine::SmallHit() {
    SetMachineTrigger("SmallHit");
    if (eng::ParticleSystem* vfx = smallHitVfx.Get()) vfx->Play();
    OneShot(SoundContext::Gameplay, SoundType::Hero_AttackHitPunch);
    Haptic(HapticType::LightImpact);
}

void PunchingMachine::BigHit() {
    SetMachineTrigger("BigHit");
    const PunchingMachineManager* manager = PunchingMachineManager::Instance();
    // The force is on a scale of 100: 95 scores 0.95, while 96 reaches the threshold and becomes
    // 1. Without a manager the punch scores 0, which still pays the lowest reward.
    float value = manager ? manager->CurrentPunchingForce() / 100.0f : 0.0f;
    if (value >= kFullPunchThreshold) value = 1.0f;
    PunchMachine(value);
    if (eng::ParticleSystem* vfx = bigHitVfx.Get()) vfx->Play();
    OneShot(SoundContext::Gameplay, SoundType::Enemy_Grunt_Hit);
    Haptic(HapticType::MediumImpact);
}

void PunchingMachine::PunchMachine(float value) { StartRoutine(ShowResult(value)); }

eng::Coroutine PunchingMachine::ShowResult(float value) {
    // On the retry the passed value is ignored, so the new charge has no effect on the result.
    if (maxPower) {
        lerpCurveToUse = &maxPowerLerpCurve;
        scoreValue = 1.0f;
        timeToShowFinalResult = maxPowerTimeToShowFinalResult;
    } else {
        lerpCurveToUse = &defaultLerpCurve;
        scoreValue = value;
        timeToShowFinalResult = defaultTimeToShowFinalResult;
    }
    // The gauges shrink as the score grows: a score of 0.7 leaves the power gauge at a height of
    // 0.3.
    const float finalHeight = 1.0f - scoreValue;
    if (eng::ui::Label* display = scoreTMP.Get()) display->SetText("0");
    ZoomOnMachine(true);
    // Read from the gauge as it stands now, while the animation starts from the initial scale.
    // ResetValues makes the two agree before a retry; otherwise the target would be taken from an
    // already shrunken gauge.
    const float sideHeight = sideGauge ? sideGauge->transform()->localScale().y : 1.0f;
    const eng::Vector3 sideTarget{1.0f, sideHeight * (1.0f - eng::Mathf::Clamp01(scoreValue)), 1.0f};

    float elapsed = 0;
    while (elapsed < timeToShowFinalResult) {
        co_yield eng::WaitForEndOfFrame{};
        const float e = eng::Mathf::Clamp01(lerpCurveToUse->Evaluate(elapsed / timeToShowFinalResult));
        // For a score of 0.7, halfway along the curve gives 1 + (0.3 - 1) * 0.5 = 0.65.
        Scale(powerGauge, {1.0f, 1.0f + (finalHeight - 1.0f) * e, 1.0f});
        Scale(sideGauge, eng::Vector3::Lerp(initialSideGaugeScale, sideTarget, e));
        const float shown = e * scoreValue;
        if (eng::ui::Label* display = scoreTMP.Get()) display->SetText(std::to_string(DisplayedScore(shown)));
        for (size_t i = 0; i < starsOn.size(); ++i) {
            eng::GameObject* star = starsOn[i].Get();
            // Star 0 lights on the first frame and star 3 once the shown value reaches 0.6.
            // Skipping stars already active makes each one sound once.
            if (!star || star->activeSelf() || static_cast<float>(i) * kStarStep > shown) continue;
            star->SetActive(true);
            // The pitch rises star by star: 0.5, 1.0, 1.5 and so on.
            SetBodyPartPitch(0.5f + 0.5f * static_cast<float>(i));
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlayBodyPartSfx(SoundContext::Gameplay, SoundType::Game_CollectGood);
            Haptic(HapticType::LightImpact);
        }
        elapsed += eng::Time::DeltaTime();
    }

    // The loop evaluates before it adds the frame's time, so its last frame falls short of the
    // full duration. These lines set the exact end state, and a full score lights the whole row
    // however many stars there are.
    for (size_t i = 0; i < starsOn.size(); ++i)
        SetStar(i, scoreValue >= static_cast<float>(i) * kStarStep || scoreValue >= 1.0f);
    Scale(powerGauge, {1.0f, finalHeight, 1.0f});
    if (eng::ui::Label* display = scoreTMP.Get()) display->SetText(std::to_string(DisplayedScore(scoreValue)));
    if (eng::ParticleSystem* vfx = endScoreVfx.Get()) vfx->Play();
    if (maxPower) {
        for (const auto& object : objectsToDisableWhenMaxPower) eng::Show(object, false);
        eng::Show(breakMachineGo, true);
        Haptic(HapticType::Success);
        // The retry pays at once, while a normal punch ends this coroutine unpaid, with the
        // proposal on screen.
        ValidateFinalScore();
    } else {
        ShowProposal(true);
    }
}

// Pays by scoreValue, so ShowResult must have set it first. Each call adds the gems again.
void PunchingMachine::ValidateFinalScore() {
    ShowProposal(false);
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->IncreaseCurrency(GemsFor(scoreValue), true);
    if (!maxPower) eng::Show(endVfx, true);
    ZoomOnMachine(false);
    if (Player* player = Player::Instance()) player->FinishGame(true, kWinReportDelay);
}

// Leaves scoreValue and maxPower alone: the next ShowResult overwrites the first and depends on
// the second.
void PunchingMachine::ResetValues() {
    ZoomOnMachine(false);
    if (eng::ui::Label* display = scoreTMP.Get()) display->SetText("---");
    Scale(powerGauge, {1, 1, 1});
    Scale(sideGauge, initialSideGaugeScale);
    for (size_t i = 0; i < starsOn.size(); ++i) SetStar(i, false);
    SetMachineTrigger("RestartPunchingMachine");
    if (Player* player = Player::Instance())
        if (PlayerAnimation* anim = player->refs.playerAnimation.Get()) anim->TriggerRestartPunchingMachine();
    OneShot(SoundContext::Gameplay, SoundType::Game_TransformationComplete);
}

void PunchingMachine::RestartHitWithMaxPower() {
    // Has to be set before the next punch lands, since ShowResult picks its curve, duration and
    // score by it.
    maxPower = true;
    ShowProposal(false);
    ResetValues();
    StartRoutine(WaitThenRestartCharging());
}

eng::Coroutine PunchingMachine::WaitThenRestartCharging() {
    co_yield eng::WaitForSeconds{kRetryDelay};
    RestartChargingPower();
}

void PunchingMachine::RestartChargingPower() {
    if (PunchingMachineManager* manager = PunchingMachineManager::Instance()) manager->StartPunchingMachine();
}

}  // namespace game
