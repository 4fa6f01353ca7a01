#include "game/economy/RewardedVideoWatchedAchievementUpdater.h"

#include "game/economy/AchievementManager.h"
#include "game/services/AdManager.h"

namespace game {

void RewardedVideoWatchedAchievementUpdater::OnEnable() {
    if (listening_) return;
    if (AdManager* ads = AdManager::Instance()) {
        ads->RewardedVideoCompleted.Add<&RewardedVideoWatchedAchievementUpdater::OnRewardedVideoCompleted>(this);
        listening_ = true;
    }
}

void RewardedVideoWatchedAchievementUpdater::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    // At a scene's teardown the ad manager may be gone first, and then there is nothing to leave.
    if (AdManager* ads = AdManager::InstanceIfPresent())
        ads->RewardedVideoCompleted.Remove<&RewardedVideoWatchedAchievementUpdater::OnRewardedVideoCompleted>(this);
}

void RewardedVideoWatchedAchievementUpdater::OnRewardedVideoCompleted(bool success) {
    if (!success) return;
    AchievementManager* missions = AchievementManager::Instance();
    if (!missions || !missions->Unlock(achievementKey)) return;
    MissionAdvanced.Invoke();
}

}  // namespace game
