#pragma once

#include "eng/core/Event.h"
#include "eng/math/Vector2.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// The key wallet: 0 to 3 banked keys.
class PlayerKeys : public SceneSingleton<PlayerKeys> {
public:
    int CollectedKeys() const { return collectedKeys_; }
    /// Kept within 0 to 3.
    void SetCollectedKeys(int keys);
    /// Keys picked up in this level and not banked yet.
    int CollectedCurrentLevel() const { return collectedCurrentLevel_; }
    int TotalCollectedKeys() const { return collectedKeys_ + collectedCurrentLevel_; }
    /// Adds to the level's pending keys; shows the total unless `doNotInvokeOnKeysChanged`.
    void AddKeysLevel(int amount, bool doNotInvokeOnKeysChanged);
    /// Flies a key icon from `start` to the HUD key holder in `flyTime`; on arrival adds `value` pending keys.
    void CollectKeyVisually(eng::Vector2 start, int value, float flyTime);
    /// Banks the pending keys, at most 3 in all.
    void FinaliseKeysForLevel();
    /// Drops the pending keys.
    void ResetCurrentLevelCollectedKeys();

    /// The key count to show.
    eng::Event<int> OnKeysChanged;

private:
    int collectedKeys_ = 0;
    int collectedCurrentLevel_ = 0;
};

}  // namespace game
