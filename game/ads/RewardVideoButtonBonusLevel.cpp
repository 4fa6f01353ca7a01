#include "game/ads/RewardVideoButtonBonusLevel.h"

#include "eng/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/flow/BonusLevelsUnlockManager.h"
#include "game/flow/HapticManager.h"
#include "game/screens/BonusLevelSelectUI.h"

namespace game {

void RewardVideoButtonBonusLevel::OnCreate() {
    if (eng::ui::Button* button = GetComponent<eng::ui::Button>())
        button->onClick.Add<&RewardVideoButtonBonusLevel::OnClick>(this);
}

void RewardVideoButtonBonusLevel::OnClick() {
    AdManager* ads = AdManager::InstanceIfPresent();
    if (!ads || !ads->IsRVReady()) return;
    if (HapticManager* haptics = HapticManager::InstanceIfPresent()) haptics->TriggerButtonClicked();
    ads->RewardedVideoCompleted.Remove<&RewardVideoButtonBonusLevel::OnRVCompleted>(this);
    ads->RewardedVideoCompleted.Add<&RewardVideoButtonBonusLevel::OnRVCompleted>(this);
    ads->ShowRewarded(rvPlacementName);
}

void RewardVideoButtonBonusLevel::OnRVCompleted(bool success) {
    if (AdManager* ads = AdManager::InstanceIfPresent())
        ads->RewardedVideoCompleted.Remove<&RewardVideoButtonBonusLevel::OnRVCompleted>(this);
    if (!success) return;
    if (BonusLevelsUnlockManager* unlocks = BonusLevelsUnlockManager::InstanceIfPresent())
        unlocks->SetAreBonusLevelsUnlocked(true);
    if (BonusLevelSelectUI* offer = bonusLevelSelectUI.Get()) offer->GoToBonusLevelAfterRV();
}

}  // namespace game
