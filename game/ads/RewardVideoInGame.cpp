/*
 * Plays a rewarded video for a pickup and passes its result to OnRVCompleted. TriggerReward checks
 * that a video is ready, stops the runner and calls BuyFromRV, which subscribes and starts the
 * show; HandleRVCompleted then unsubscribes.
 */
#include "game/ads/RewardVideoInGame.h"

#include "game/ads/AdManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"

namespace game {

bool RewardVideoInGame::IsRewardReady() const {
    const AdManager* ads = AdManager::Instance();
    return ads && ads->IsRVReady();
}

void RewardVideoInGame::TriggerReward() {
    if (!IsRewardReady()) return;
    if (const Player* player = Player::Instance())
        if (PlayerInput* input = player->playerInput.Get()) {
            // Reached only past the ready check, so a contact with no video ready leaves the
            // runner moving.
            input->IsEnabled = false;
            input->movementVelocity = {};
        }
    BuyFromRV();
}

void RewardVideoInGame::BuyFromRV() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Subscribed ahead of the show, so a result raised during ShowRewarded itself is still heard.
    ads->RewardedVideoCompleted.Add<&RewardVideoInGame::HandleRVCompleted>(this);
    ads->ShowRewarded(rvPlacementName);
}

void RewardVideoInGame::OnRVCompleted(bool /*success*/) {}

void RewardVideoInGame::HandleRVCompleted(bool success) {
    if (AdManager* ads = AdManager::Instance())
        ads->RewardedVideoCompleted.Remove<&RewardVideoInGame::HandleRVCompleted>(this);
    OnRVCompleted(success);
}

}  // namespace game
