/*
 * Reports a watched video to the seasonal manager under this button's index, then pops even when
 * there is no manager.
 */
#include "game/ads/RewardVideoButtonUnlockChristmasPanel.h"

#include "game/meta/ChristmasManager.h"

namespace game {

void RewardVideoButtonUnlockChristmasPanel::OnRVCompleted(bool success) {
    if (!success) return;
    if (ChristmasManager* christmas = ChristmasManager::Instance()) christmas->WatchedAdVideo(buttonIndex);
    Pop(true);
}

}  // namespace game
