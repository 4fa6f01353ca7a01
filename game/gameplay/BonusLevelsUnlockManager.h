#pragma once

#include "kit/SceneSingleton.h"

namespace game {

/// Whether the player has unlocked the bonus levels, kept in the preferences store on its own.
class BonusLevelsUnlockManager : public kit::SceneSingleton<BonusLevelsUnlockManager> {
public:
    static constexpr const char* ARE_BONUS_LEVELS_UNLOCKED_KEY = "ARE_BONUS_LEVELS_UNLOCKED";

    /// The stored value is 1.
    bool AreBonusLevelsUnlocked() const;
    /// Stores 1 or 0 at once; the store is written to disk with the next save.
    void SetAreBonusLevelsUnlocked(bool unlocked);
};

}  // namespace game
