/*
 * Runs a timed tapping contest. StartPunchingMachine opens it, OnUpdate then adds force for a
 * counted tap, drains some and advances the clock, and ThrowLastPunch closes it when the time is
 * up. isPunching gates the frame work, so nothing charges or drains outside a contest. Changes of
 * force go through SetCurrentPunchingForce, which keeps the bar in step.
 */
#include "game/gameplay/PunchingMachineManager.h"

#include <algorithm>

#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PunchingMachine.h"

namespace game {

namespace {

PlayerAnimation* RunnerAnimation() {
    Player* player = Player::Instance();
    return player ? player->refs.playerAnimation.Get() : nullptr;
}

float Power() {
    const UpgradesManager* upgrades = UpgradesManager::Instance();
    const PowerUpgrade* power = upgrades ? upgrades->powerUpgrade() : nullptr;
    return power ? power->Power() : 0.0f;
}

}  // namespace

void PunchingMachineManager::SetCurrentPunchingForce(float force) {
    currentPunchingForce = std::clamp(force, 0.0f, 100.0f);
    if (eng::ui::Image* bar = fillBar.Get()) bar->SetFillAmount(currentPunchingForce / 100.0f);
}

void PunchingMachineManager::StartPunchingMachine() {
    isPunching = true;
    if (eng::GameObject* bar = chargeBarGo.Get()) bar->SetActive(true);
    SetCurrentPunchingForce(0);
    currentChargingTime = 0;
    if (PunchingMachine* machine = PunchingMachine::instance.Get())
        if (eng::GameObject* backdrop = machine->darkBg.Get()) backdrop->SetActive(true);
}

bool PunchingMachineManager::PrimaryPointerPressedThisFrame() {
    if (eng::Input::GetMouseButtonDown(0)) return true;
    return eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Began;
}

void PunchingMachineManager::OnUpdate() {
    if (!isPunching) return;
    const float dt = eng::Time::DeltaTime();
    if (PrimaryPointerPressedThisFrame() && chargingPunchCd <= 0) {
        // With a Power of 10 a tap adds 7 + 0.5 * 10 = 12; from 95 that makes 107, clamped to 100
        // before the drain below.
        SetCurrentPunchingForce(currentPunchingForce + kForcePerTap + kForcePerPower * Power());
        if (PlayerAnimation* anim = RunnerAnimation()) anim->TriggerChargingPunch();
        if (eng::ParticleSystem* vfx = hitScreenVfx.Get()) vfx->Play();
        chargingPunchCd = kPunchCooldown;
    }
    // The drain costs 20 * 0.15 = 3 over one cooldown, so even without power the fastest tapping
    // gains about 4 a tap.
    SetCurrentPunchingForce(currentPunchingForce - kForceDecay * dt);
    currentChargingTime += dt;
    chargingPunchCd -= dt;
    if (currentChargingTime >= chargingTime) ThrowLastPunch();
}

void PunchingMachineManager::ThrowLastPunch() {
    // Clearing the flag also stops the drain, so the force reached stays readable after the
    // charge.
    isPunching = false;
    if (PlayerAnimation* anim = RunnerAnimation()) anim->TriggerThrowPunchMachine();
    if (eng::GameObject* bar = chargeBarGo.Get()) bar->SetActive(false);
}

void PunchingMachineManager::NoThanksButton() {
    if (PunchingMachine* machine = PunchingMachine::instance.Get()) machine->ValidateFinalScore();
}

}  // namespace game
