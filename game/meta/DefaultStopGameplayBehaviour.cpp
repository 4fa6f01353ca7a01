#include "game/meta/DefaultStopGameplayBehaviour.h"

#include "eng/core/Log.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "kit/TimeScale.h"

namespace game {

namespace {

PlayerInput* Input(Player* player) { return player ? player->refs.playerInput.Get() : nullptr; }

}  // namespace

bool DefaultStopGameplayBehaviour::IsInGameplay() const { return inGameplay_ && inGameplay_(); }

bool DefaultStopGameplayBehaviour::IsPaused() { return kit::TimeScale::IsHeldBy(kHold); }

void DefaultStopGameplayBehaviour::Stop() {
    eng::Debug::Log("Stop gameplay");
    Hold();
}

void DefaultStopGameplayBehaviour::UpdatePause() { Hold(); }

void DefaultStopGameplayBehaviour::Hold() {
    Player* player = Player::Instance();
    PlayerInput* input = Input(player);
    // Only the first hold remembers: later ones find the input already off.
    if (!holding_) playerInputEnabled_ = !input || input->IsEnabled;
    holding_ = true;
    kit::TimeScale::Hold(kHold);
    if (input) {
        input->IsEnabled = false;
        input->SetEnabled(false);
    }
    if (player) player->SetMovementVelocity({});
}

void DefaultStopGameplayBehaviour::Resume() {
    eng::Debug::Log("Resume gameplay");
    kit::TimeScale::Release(kHold);
    if (!holding_) return;
    holding_ = false;
    // Also when the popup goes with a scene reload, which may have taken the runner first.
    if (PlayerInput* input = Input(Player::InstanceIfPresent())) {
        input->IsEnabled = playerInputEnabled_;
        input->SetEnabled(true);
    }
}

}  // namespace game
