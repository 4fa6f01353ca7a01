#include "game/economy/PlayerKeys.h"

#include <algorithm>

namespace game {

void PlayerKeys::SetCollectedKeys(int keys) { collectedKeys_ = std::clamp(keys, 0, 3); }

void PlayerKeys::AddKeysLevel(int amount, bool doNotInvokeOnKeysChanged) {
    collectedCurrentLevel_ += amount;
    if (amount != 0 && !doNotInvokeOnKeysChanged) OnKeysChanged.Invoke(collectedCurrentLevel_ + collectedKeys_);
}

void PlayerKeys::FinaliseKeysForLevel() {
    collectedKeys_ = std::clamp(collectedKeys_ + collectedCurrentLevel_, 0, 3);
    ResetCurrentLevelCollectedKeys();
}

void PlayerKeys::ResetCurrentLevelCollectedKeys() {
    collectedCurrentLevel_ = 0;
    OnKeysChanged.Invoke(collectedKeys_);
}

}  // namespace game
