/*
 * Claims the daily reward doubled after a watched video, then closes the offer.
 */
#include "game/ads/RewardVideoButtonDoubleDailyRewards.h"

#include "game/screens/DailyRewardsPanel.h"

namespace game {

void RewardVideoButtonDoubleDailyRewards::OnRVCompleted(bool success) {
    if (success) {
        if (DailyRewardsPanel* panel = dailyRewardsPanel.Get()) panel->GetRewards(true);
        Pop(true);
    }
    // Comes last, so the claim and the pop run before the offer is deactivated.
    if (eng::GameObject* go = objectToCloseAfterReward.Get()) go->SetActive(false);
}

}  // namespace game
