#include "game/economy/PlayerKeys.h"

#include <algorithm>

#include "eng/tween/Tweens.h"

namespace game {

void PlayerKeys::SetCollectedKeys(int keys) { collectedKeys_ = std::clamp(keys, 0, 3); }

void PlayerKeys::AddKeysLevel(int amount, bool doNotInvokeOnKeysChanged) {
    collectedCurrentLevel_ += amount;
    if (amount != 0 && !doNotInvokeOnKeysChanged) OnKeysChanged.Invoke(collectedCurrentLevel_ + collectedKeys_);
}

void PlayerKeys::CollectKeyVisually(eng::Vector2 /*start*/, int value, float flyTime) {
    eng::Tweens::DelayedCall(flyTime, [this, value] { AddKeysLevel(value, false); }).SetTarget(this);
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
