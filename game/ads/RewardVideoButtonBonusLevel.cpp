/*
 * Turns a watched video into the bonus levels' unlock, then sends the offer on to its level.
 */
#include "game/ads/RewardVideoButtonBonusLevel.h"

#include "game/gameplay/BonusLevelsUnlockManager.h"
#include "game/screens/BonusLevelSelectUI.h"

namespace game {

void RewardVideoButtonBonusLevel::OnRVCompleted(bool success) {
    if (!success) return;
    if (BonusLevelsUnlockManager* unlocks = BonusLevelsUnlockManager::Instance())
        unlocks->SetAreBonusLevelsUnlocked(true);
    // Comes second, so the unlock is already set when the offer moves on.
    if (BonusLevelSelectUI* offer = bonusLevelSelectUI.Get()) offer->GoToBonusLevelAfterRV();
}

}  // namespace game
