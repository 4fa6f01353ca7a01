#include "game/economy/PlayerCurrency.h"

#include <algorithm>

#include "eng/tween/Tweens.h"
#include "game/flow/AnalyticsManager.h"

namespace game {

void PlayerCurrency::Init() { OnGemsAmountChanged.Invoke(gemsAmount); }

void PlayerCurrency::IncreaseCurrency(int amount, bool collectedDuringLevel) {
    gemsAmount += amount;
    if (collectedDuringLevel) collectedCurrentLevel = std::max(0, collectedCurrentLevel + amount);
    OnGemsAmountChanged.Invoke(gemsAmount);
}

void PlayerCurrency::AddDirectCurrrency(int amount, bool analytics) {
    gemsAmount += amount;
    OnGemsAmountChanged.Invoke(gemsAmount);
    if (analytics)
        if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->CurrencyChanged(gemsAmount);
}

void PlayerCurrency::CollectCurrencyVisually(eng::Vector2 /*start*/, int value, float floatTime, float flyTime,
                                             float /*aroundPosition*/, bool /*startAtFloatDestination*/,
                                             bool analytics) {
    if (analytics)
        if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->CurrencyChanged(gemsAmount + value);
    const int id = ++nextFlyingId_;
    flyingCurrency_.push_back({id, value});
    // The whole flight is one delayed call, so a reset that kills every tween also drops the credit.
    eng::Tweens::DelayedCall(floatTime + flyTime, [this, id] { Land(id); }).SetTarget(this);
}

void PlayerCurrency::Land(int id) {
    auto it =
        std::find_if(flyingCurrency_.begin(), flyingCurrency_.end(), [id](const FlyingGem& g) { return g.id == id; });
    if (it == flyingCurrency_.end()) return;
    const int value = it->value;
    flyingCurrency_.erase(it);
    IncreaseCurrency(value, false);
}

void PlayerCurrency::ResetFlyingCurrency() {
    eng::Tweens::Kill(this);
    flyingCurrency_.clear();
}

}  // namespace game
