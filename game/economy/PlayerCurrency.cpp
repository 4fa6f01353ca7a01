#include "game/economy/PlayerCurrency.h"

#include <algorithm>

#include "eng/tween/Tweens.h"
#include "game/flow/AnalyticsManager.h"
#include "game/records/GameConfiguration.h"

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

bool PlayerCurrency::CheckIfEnoughGems(int amount) const { return amount + gemsAmount >= 0; }

void PlayerCurrency::CollectCurrencyVisually(eng::Vector2 /*start*/, int value, float flyTime,
                                             bool gemsCollectedDuringLevel, bool analytics) {
    if (analytics)
        if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->CurrencyChanged(gemsAmount + value);
    (void)gemsCollectedDuringLevel;
    Fly(value, 0.0f, flyTime, false);
}

void PlayerCurrency::CollectCurrencyVisually(eng::Vector2 /*start*/, int value, float floatTime, float flyTime,
                                             float /*aroundPosition*/, bool /*startAtFloatDestination*/,
                                             bool analytics) {
    if (analytics)
        if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->CurrencyChanged(gemsAmount + value);
    Fly(value, floatTime, flyTime, false);
}

void PlayerCurrency::CollectCurrencyVisuallyDirect(eng::Vector2 /*start*/, int value, float floatTime, float flyTime,
                                                   float /*aroundPosition*/, bool /*startAtFloatDestination*/,
                                                   bool analytics) {
    if (analytics)
        if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->CurrencyChanged(gemsAmount + value);
    Fly(value, floatTime, flyTime, true);
}

void PlayerCurrency::Fly(int value, float floatTime, float flyTime, bool direct) {
    const int id = ++nextFlyingId_;
    flyingCurrency_.push_back({id, value, direct});
    // The whole flight is one delayed call, so a reset that kills every tween also drops the credit.
    eng::Tweens::DelayedCall(floatTime + flyTime, [this, id] { Land(id); }).SetTarget(this);
}

void PlayerCurrency::CollectLargeAmountVisually(int amount, eng::Vector2 start, int coinValue) {
    CollectLargeAmountVisually(amount, start, true, coinValue);
}

void PlayerCurrency::MultiplyGems(eng::Vector2 visualPos) {
    CollectLargeAmountVisually(collectedCurrentLevel * multi, visualPos, true, 10);
    OnGemsAmountChanged.Invoke(gemsAmount);
}

void PlayerCurrency::CollectLargeAmountVisually(int amount, eng::Vector2 start, bool collectDirect, int coinValue) {
    if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->CurrencyChanged(gemsAmount + amount);
    if (amount <= 0 || coinValue <= 0) return;
    // A stream under way keeps going beside the new one: each pays its own amount.
    StartRoutine(SendLargeAmount(amount, start, collectDirect, coinValue));
}

eng::Coroutine PlayerCurrency::SendLargeAmount(int amount, eng::Vector2 start, bool collectDirect, int coinValue) {
    constexpr float kFloatTime = 0.3f;
    constexpr float kAroundPosition = 250.0f;
    int remaining = amount;
    while (remaining > 0) {
        const GameConfiguration* config = GameConfiguration::InstanceIfPresent();
        const float flyTime = config ? config->timeToReach : 0.0f;
        const int value = std::min(coinValue, remaining);
        if (collectDirect)
            CollectCurrencyVisuallyDirect(start, value, kFloatTime, flyTime, kAroundPosition, true, false);
        else
            CollectCurrencyVisually(start, value, kFloatTime, flyTime, kAroundPosition, true, false);
        remaining -= value;
        co_yield eng::WaitForEndOfFrame{};
    }
}

void PlayerCurrency::Land(int id) {
    auto it =
        std::find_if(flyingCurrency_.begin(), flyingCurrency_.end(), [id](const FlyingGem& g) { return g.id == id; });
    if (it == flyingCurrency_.end()) return;
    const int value = it->value;
    const bool direct = it->direct;
    flyingCurrency_.erase(it);
    if (direct)
        AddDirectCurrrency(value, false);
    else
        IncreaseCurrency(value, false);
}

void PlayerCurrency::ResetFlyingCurrency() {
    StopAllRoutines();
    eng::Tweens::Kill(this);
    flyingCurrency_.clear();
}

}  // namespace game
