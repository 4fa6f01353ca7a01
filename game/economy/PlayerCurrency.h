#pragma once

#include <vector>

#include "eng/core/Event.h"
#include "eng/math/Vector2.h"
#include "eng/routine/Coroutine.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// The gem wallet: the balance and the current prices of the random item and random hero offers. The saved game
/// loads and stores them.
class PlayerCurrency : public SceneSingleton<PlayerCurrency> {
public:
    /// Room for the gems of a busy stretch of track in flight at once, so a pickup allocates nothing.
    PlayerCurrency() { flyingCurrency_.reserve(64); }
    /// Raises `OnGemsAmountChanged` with the balance, so that every counter shows it.
    void Init();

    /// The balance, read and written without any event.
    int ModifyGems() const { return gemsAmount; }
    void SetModifyGems(int gems) { gemsAmount = gems; }

    /// The level-end multiplier, written by the reward wheel and the times-three video before `MultiplyGems`.
    int ModifyMulti() const { return multi; }
    void SetModifyMulti(int value) { multi = value; }

    int RandomItemLastPrice() const { return randomItemLastPrice_; }
    void SetRandomItemLastPrice(int price) { randomItemLastPrice_ = price; }
    int RandomItemPriceMultiplier() const { return randomItemPriceMultiplier_; }
    void SetRandomItemPriceMultiplier(int multiplier) { randomItemPriceMultiplier_ = multiplier; }
    int RandomHeroLastPrice() const { return randomHeroLastPrice_; }
    void SetRandomHeroLastPrice(int price) { randomHeroLastPrice_ = price; }
    int RandomHeroPriceMultiplier() const { return randomHeroPriceMultiplier_; }
    void SetRandomHeroPriceMultiplier(int multiplier) { randomHeroPriceMultiplier_ = multiplier; }

    /// Adds a gain made during play; with `collectedDuringLevel` it also counts as a gem of this level (never
    /// below 0 there).
    void IncreaseCurrency(int amount, bool collectedDuringLevel);
    /// Adds a signed amount as it is and shows the new balance.
    void AddDirectCurrrency(int amount, bool analytics);
    /// Whether `amount` (the negative of a price) leaves the balance at 0 or more.
    bool CheckIfEnoughGems(int amount) const;
    /// One gem icon of an in-level pickup, flying at once for `flyTime`; credited as a gain on arrival, as a gem of
    /// this level with `gemsCollectedDuringLevel`.
    void CollectCurrencyVisually(eng::Vector2 start, int value, float flyTime, bool gemsCollectedDuringLevel,
                                 bool analytics);
    /// One gem icon flying from `start`: after `floatTime` it flies for `flyTime` and credits `value` on arrival.
    /// The icon itself comes with the HUD; until then only the timing and the credit are kept.
    void CollectCurrencyVisually(eng::Vector2 start, int value, float floatTime, float flyTime, float aroundPosition,
                                 bool startAtFloatDestination, bool analytics);
    /// The same icon credited with `AddDirectCurrrency` (no gain multipliers) on arrival.
    void CollectCurrencyVisuallyDirect(eng::Vector2 start, int value, float floatTime, float flyTime,
                                       float aroundPosition, bool startAtFloatDestination, bool analytics);
    /// Pays `amount` as a stream of direct icons from `start`, one a frame, each worth `coinValue` but the last,
    /// which carries the rest. Nothing for 0 or less.
    void CollectLargeAmountVisually(int amount, eng::Vector2 start, int coinValue);
    /// The same, credited directly with `collectDirect`, else as gains.
    void CollectLargeAmountVisually(int amount, eng::Vector2 start, bool collectDirect, int coinValue);
    /// Pays the level's gems times `multi` as direct icons of 10 from `visualPos`; shows the balance at once.
    void MultiplyGems(eng::Vector2 visualPos);
    /// Drops every gem still in flight unpaid, and the rest of a stream.
    void ResetFlyingCurrency();
    /// Gems still in flight.
    int FlyingCount() const { return static_cast<int>(flyingCurrency_.size()); }
    void ResetCurrentLevelCollect() { collectedCurrentLevel = 0; }
    /// Hooks of the power-down pickup and of every wall the boss breaks; they cost nothing.
    void PowerDown(int /*power*/) {}
    void WallPowerDown() {}

    int gemsAmount = 0;
    /// Gems counted as collected in the current level.
    int collectedCurrentLevel = 0;
    /// The level-end multiplier; nothing here resets it.
    int multi = 1;
    /// The new balance after each change.
    eng::Event<int> OnGemsAmountChanged;

private:
    struct FlyingGem {
        int id = 0;
        int value = 0;
        bool direct = false;
    };
    void Fly(int value, float floatTime, float flyTime, bool direct);
    void Land(int id);
    eng::Coroutine SendLargeAmount(int amount, eng::Vector2 start, bool collectDirect, int coinValue);

    std::vector<FlyingGem> flyingCurrency_;
    int nextFlyingId_ = 0;
    int randomItemLastPrice_ = 700;
    int randomItemPriceMultiplier_ = 1;
    int randomHeroLastPrice_ = 1500;
    int randomHeroPriceMultiplier_ = 1;
};

}  // namespace game
