/*
 * Drives the runner's animator through named parameters and does nothing with them while no
 * animator is bound. Charge and skating are also kept as flags here, so they can be asked for
 * without reading the animator. Some operations go beyond the animator: they turn the model, play
 * effects or reach the runner for its feedback and materials.
 */
#include "game/gameplay/PlayerAnimation.h"

#include <string>

#include "game/gameplay/Player.h"

namespace game {

PlayerAnimation* PlayerAnimation::instance = nullptr;

void PlayerAnimation::OnCreate() { instance = this; }

void PlayerAnimation::OnDestroy() {
    // A facade created later may have taken the pointer over, and destroying the older one must
    // leave it alone.
    if (instance == this) instance = nullptr;
}

void PlayerAnimation::SetBool(std::string_view name, bool value) {
    if (eng::Animator* a = animator.Get()) a->SetBool(name, value);
}

void PlayerAnimation::SetTrigger(std::string_view name) {
    if (eng::Animator* a = animator.Get()) a->SetTrigger(name);
}

void PlayerAnimation::TriggerChargeAnimation(bool on) {
    chargeAnimation_ = on;
    SetBool("Charge", on);
}

void PlayerAnimation::SetSkating(bool on) {
    skating_ = on;
    SetBool("IsSkating", on);
}

void PlayerAnimation::TriggerAttackAnimation(int n) { SetTrigger("Attack" + std::to_string(n)); }

void PlayerAnimation::TriggerDanceAnimation() {
    eng::Vector3 e = transform()->eulerAngles();
    e.y = 180.0f;
    transform()->SetEulerAngles(e);
    SetTrigger("Dance");
}

void PlayerAnimation::TriggerFlyUp() {
    SetTrigger("FlyUp");
    if (Player::Exists())
        if (eng::FeedbackPlayer* f = Player::Instance()->refs.jumpupFeedback.Get()) f->PlayFeedbacks();
}

void PlayerAnimation::TriggerRestartPunchingMachine() {
    SetTrigger("RestartPunchingMachine");
    if (eng::ParticleSystem* vfx = punchingMachineAuraChargeVfx.Get()) vfx->Play();
    if (Player::Exists()) Player::Instance()->ChangeHeroMat(Player::Instance()->refs.maxAuraMat);
}

void PlayerAnimation::ResetAnimations() {
    // Cleared before the animator check, so both flags read false even with no animator bound.
    chargeAnimation_ = false;
    skating_ = false;
    eng::Animator* a = animator.Get();
    if (!a) return;
    a->SetBool("FallJump", false);
    for (const eng::AnimatorControllerParameter& p : a->parameters()) {
        if (p.type == eng::AnimatorControllerParameterType::Trigger)
            a->ResetTrigger(p.name);
        else if (p.type == eng::AnimatorControllerParameterType::Bool)
            a->SetBool(p.name, false);
    }
    // Fired last, since the loop above would clear it along with the other triggers.
    a->SetTrigger("Reset");
}

}  // namespace game
