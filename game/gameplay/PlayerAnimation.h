#pragma once

#include <string_view>

#include "eng/anim/Animator.h"
#include "eng/core/Object.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/Component.h"

namespace game {

/// The runner's animation facade: one operation per named parameter of the bound animator.
class PlayerAnimation : public eng::Component {
public:
    /// The facade created last; set at creation.
    static PlayerAnimation* instance;

    /// The animator it drives; rebound whenever the runner's model changes.
    eng::Handle<eng::Animator> animator;
    eng::Handle<eng::ParticleSystem> punchingMachineAuraChargeVfx;

    void TriggerLimpAnimation(bool on) { SetBool("Limp", on); }
    void TriggerCrawlAnimation(bool on) { SetBool("Crawl", on); }
    void TriggerIdleAnimation(bool on) { SetBool("Idle", on); }
    void TriggerFlyAnimation(bool on) { SetBool("Fly", on); }
    /// Turns the charge animation on or off.
    void TriggerChargeAnimation(bool on);
    bool IsChargeAnimationOn() const { return chargeAnimation_; }
    void TriggerDashAnimation(bool on) { SetBool("Dash", on); }
    void TriggerFallJumpAnimation(bool on) { SetBool("FallJump", on); }
    void TriggerUpAnimation(bool on) { SetBool("Up", on); }
    /// Sets the animator boolean "IsSkating".
    void SetSkating(bool on);
    bool IsSkating() const { return skating_; }

    void TriggerRunAnimation() { SetTrigger("IsRunning"); }
    void TriggerFightIdleAnimation() { SetTrigger("IdleFight"); }
    void TriggerDeathAnimation() { SetTrigger("Death"); }
    void TriggerWinFightAnimation() { SetTrigger("FinalBlow"); }
    void TriggerVictoryAnimation() { SetTrigger("Victory"); }
    void TriggerVerticalJumpAnimation() { SetTrigger("VerticalJump"); }
    void TriggerFallToDeathAnimation() { SetTrigger("DeathFall"); }
    void TriggerLandingAnimation() { SetTrigger("Land"); }
    void TriggerTripAnimation() { SetTrigger("Trip"); }
    /// Fires "Attack" followed by `n`.
    void TriggerAttackAnimation(int n);
    void TriggerKickAnimation() { SetTrigger("Kick"); }
    void TriggerTendrixKickAnimation() { SetTrigger("TendrixKick"); }
    void TriggerOmbraxChargeAnimation() { SetTrigger("OmbraxCharge"); }
    void TriggerDuskelKickAnimation() { SetTrigger("DuskelKick"); }
    void TriggerRavikKickAnimation() { SetTrigger("RavikKick"); }
    void TriggerZephrinDashAnimation() { SetTrigger("ZephrinDash"); }
    void TriggerGrinzoKickAnimation() { SetTrigger("GrinzoKick"); }
    void TriggerPunchingMachine() { SetTrigger("PunchingMachine"); }
    void TriggerChargingPunch() { SetTrigger("ChargingPunch"); }
    void TriggerThrowPunchMachine() { SetTrigger("ThrowPunchMachine"); }
    /// Faces the camera (world yaw 180) and dances.
    void TriggerDanceAnimation();
    /// Flies up into the city, with the runner's jump-up feedback.
    void TriggerFlyUp();
    /// Restarts the punching machine's charge: aura effect and the level hero's pieces in the aura material.
    void TriggerRestartPunchingMachine();

    /// Clears "FallJump", every trigger and every bool of the controller, then fires "Reset".
    void ResetAnimations();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);

    bool chargeAnimation_ = false;
    bool skating_ = false;
};

}  // namespace game
