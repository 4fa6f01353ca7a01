/*
 * Forwards an open or close request to one of two offer screens, chosen afresh on each call;
 * without an `ABManager` the default screen is used.
 */
#include "game/screens/BonusLevelSelectUIContainer.h"

#include "game/screens/BonusLevelSelectUI.h"
#include "game/services/ABManager.h"

namespace game {

void BonusLevelSelectUIContainer::EnableBonusModel(bool trigger) {
    const ABManager* ab = ABManager::Instance();
    const bool afterEveryBoss = ab && ab->BonusLevelAfterEveryBossLevel();
    BonusLevelSelectUI* shown = afterEveryBoss ? bonusLevelAfterEveryBossLevelUI.Get() : defaultUI.Get();
    BonusLevelSelectUI* hidden = afterEveryBoss ? defaultUI.Get() : bonusLevelAfterEveryBossLevelUI.Get();
    if (hidden) hidden->gameObject()->SetActive(false);
    if (!shown) return;
    // Activated before the call, because opening starts a routine on this screen.
    shown->gameObject()->SetActive(true);
    shown->EnableBonusModel(trigger);
}

}  // namespace game
