#include "game/gameplay/RewardVideoInGame.h"

#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"

namespace game {

namespace {

void SetRunnerInput(bool enabled, bool stop) {
    const Player* player = Player::Instance();
    PlayerInput* input = player ? player->refs.playerInput.Get() : nullptr;
    if (!input) return;
    input->IsEnabled = enabled;
    if (stop) input->movementVelocity = {};
}

// Gives the runner its input back when it goes out of scope, so a grant that fails still unfreezes the run.
struct InputBack {
    ~InputBack() { SetRunnerInput(true, false); }
};

}  // namespace

bool RewardVideoInGame::IsRewardReady() const {
    const AdManager* ads = AdManager::Instance();
    return ads && ads->IsRVReady();
}

void RewardVideoInGame::TriggerReward() {
    if (!IsRewardReady()) return;
    SetRunnerInput(false, true);
    BuyFromRV();
}

void RewardVideoInGame::BuyFromRV() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRVReady()) {
        // Nothing will report, so the runner must not wait for it.
        SetRunnerInput(true, false);
        return;
    }
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    ads->RewardedVideoCompleted.Remove<&RewardVideoInGame::HandleRVCompleted>(this);
    ads->RewardedVideoCompleted.Add<&RewardVideoInGame::HandleRVCompleted>(this);
    waiting_ = true;
    ads->ShowRewarded(rvPlacementName);
}

void RewardVideoInGame::OnRVCompleted(bool /*success*/) {}

void RewardVideoInGame::GiveRunnerInputBack() { SetRunnerInput(true, false); }

void RewardVideoInGame::HandleRVCompleted(bool success) {
    StopWaiting();
    InputBack inputBack;
    OnRVCompleted(success);
}

void RewardVideoInGame::StopWaiting() {
    waiting_ = false;
    // Also on the way out (OnDisable, OnDestroy): at a scene's teardown the ad manager may be gone first.
    if (AdManager* ads = AdManager::InstanceIfPresent())
        ads->RewardedVideoCompleted.Remove<&RewardVideoInGame::HandleRVCompleted>(this);
}

// A pickup torn down (or hidden with its level) while its video runs would never hear the result.
void RewardVideoInGame::OnDisable() {
    if (!waiting_) return;
    StopWaiting();
    SetRunnerInput(true, false);
}

void RewardVideoInGame::OnDestroy() { OnDisable(); }

}  // namespace game
