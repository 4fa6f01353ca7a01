/*
 * Keeps the bonus-level unlock flag as an integer preference, where a missing key reads as 0 and
 * so as locked.
 */
#include "game/gameplay/BonusLevelsUnlockManager.h"

#include "eng/prefs/Prefs.h"

namespace game {

bool BonusLevelsUnlockManager::AreBonusLevelsUnlocked() const {
    return eng::Prefs::GetInt(ARE_BONUS_LEVELS_UNLOCKED_KEY, 0) == 1;
}

void BonusLevelsUnlockManager::SetAreBonusLevelsUnlocked(bool unlocked) {
    eng::Prefs::SetInt(ARE_BONUS_LEVELS_UNLOCKED_KEY, unlocked ? 1 : 0);
}

}  // namespace game
