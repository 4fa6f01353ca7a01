#pragma once

#include "eng/core/Object.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The charge of the punching machine that replaces the boss at some finish lines: for `chargingTime` seconds
/// every tap at least 0.15 s after the last counted one adds force, and the force drains all along.
class PunchingMachineManager : public kit::SceneSingleton<PunchingMachineManager> {
public:
    /// Starts a charge from no force.
    void StartPunchingMachine();
    /// Ends the charge: the runner throws the punch, whose blows the machine scores.
    void ThrowLastPunch();
    /// The proposal panel's decline: the machine's result as it stands.
    void NoThanksButton();

    float CurrentPunchingForce() const { return currentPunchingForce; }
    /// Keeps `force` within 0..100 and fills the bar with force / 100.
    void SetCurrentPunchingForce(float force);

    /// Seconds a counted tap holds off the next one.
    static constexpr float kPunchCooldown = 0.15f;
    /// Force of a counted tap, and what each point of `PowerUpgrade::Power` adds to it.
    static constexpr float kForcePerTap = 7.0f;
    static constexpr float kForcePerPower = 0.5f;
    /// Force lost per second of charge.
    static constexpr float kForceDecay = 20.0f;

    eng::Handle<eng::GameObject> chargeBarGo;
    eng::Handle<eng::ui::Image> fillBar;
    eng::Handle<eng::ParticleSystem> hitScreenVfx;
    /// The panel that proposes the rewarded retry.
    eng::Handle<eng::GameObject> rvProposalGo;
    bool isPunching = false;
    float chargingTime = 3.5f;
    float currentChargingTime = 0;
    float chargingPunchCd = 0;
    float currentPunchingForce = 0;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;

private:
    /// A touch or the mouse went down in this frame.
    static bool PrimaryPointerPressedThisFrame();
};

}  // namespace game
