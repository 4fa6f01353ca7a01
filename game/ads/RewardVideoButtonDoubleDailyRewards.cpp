#include "game/ads/RewardVideoButtonDoubleDailyRewards.h"

#include "game/screens/DailyRewardsPanel.h"
#include "game/screens/UIManager.h"

namespace game {

void RewardVideoButtonDoubleDailyRewards::OnRVCompleted(bool success) {
    if (success) {
        UIManager* ui = UIManager::Instance();
        if (DailyRewardsPanel* panel = ui ? ui->dailyRewardsPanel.Get() : nullptr) panel->GetRewards(true);
        Pop(true);
    }
    if (eng::GameObject* go = objectToCloseAfterReward.Get()) go->SetActive(false);
}

}  // namespace game
