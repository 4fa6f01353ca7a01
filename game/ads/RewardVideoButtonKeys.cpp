/*
 * Asks for the treasure hunt's keys video and hands a watched one to the hunt.
 */
#include "game/ads/RewardVideoButtonKeys.h"

#include "game/meta/GameController.h"

namespace game {

RewardVideoButtonKeys::RewardVideoButtonKeys() { rvPlacementName = GameController::kGet3KeysPlacement; }

// Passes the constant, so a changed rvPlacementName has no effect on the request.
void RewardVideoButtonKeys::BuyFromRV() { RequestVideo(GameController::kGet3KeysPlacement); }

void RewardVideoButtonKeys::OnRVCompleted(bool success) {
    if (!success) return;
    if (GameController* hunt = gameController.Get()) hunt->Add3KeysAfterRV();
}

}  // namespace game
