/*
 * Builds the runner's phase machine when the object is created and passes phase changes and input
 * switches on to the machine and to `playerInput`. Without a `playerInput` the switches do
 * nothing.
 */
#include "gameplay/Player.h"

#include "eng/scene/GameObject.h"
#include "gameplay/PlayerInput.h"

namespace game {

void Player::OnCreate() {
    SceneSingleton::OnCreate();
    // The base call may have destroyed this object as a duplicate, which must not go on to build a
    // machine.
    if (!IsAlive()) return;
    stateMachine_.emplace(eng::Format("{0} SM", gameObject()->name()));
    for (EPlayerPhase phase : {EPlayerPhase::Idle, EPlayerPhase::Running, EPlayerPhase::Fighting,
                               EPlayerPhase::Celebration, EPlayerPhase::Fail})
        stateMachine_->AddState(State<EPlayerPhase>(phase));
    // A fresh machine already stands in Idle: nothing runs.
    stateMachine_->ChangeState(EPlayerPhase::Idle, true);
}

void Player::Init() { IsInitialized_ = true; }

void Player::OnUpdate() {}

void Player::ToggleInput(bool on) {
    if (playerInput) playerInput->IsEnabled = on;
}

void Player::ToogleSidewaysMovement(bool on) {
    if (playerInput) playerInput->shouldMoveSideways = on;
}

void Player::HitMidBoss() {}

void Player::Reset() {}

void Player::ChangeState(EPlayerPhase playerState) {
    // A request made before `OnCreate` has built the machine is dropped, not kept for later.
    if (stateMachine_) stateMachine_->ChangeState(playerState, false);
}

}  // namespace game
