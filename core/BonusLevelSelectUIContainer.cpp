/*
 * Switches the offer held in defaultUI and hides the other screen whichever way it is called.
 */
#include "core/BonusLevelSelectUIContainer.h"

namespace game {

void BonusLevelSelectUIContainer::EnableBonusModel(bool trigger) {
    if (auto* other = bonusLevelAfterEveryBossLevelUI.Get()) other->SetActive(false);
    if (auto* offer = defaultUI.Get()) offer->SetActive(trigger);
}

}  // namespace game
