#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "eng/core/Event.h"
#include "eng/core/Random.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "eng/tween/Tween.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The gem wallet: the balance, the gems counted in the current level, the level-end multiplier, the current
/// prices of the random item and random hero offers, and the gem icons that carry every visible payment to the
/// HUD gem counter. Every change of the balance is traced (kind "wallet") with the entry point that made it. Sums
/// saturate at the ends of the 32-bit range rather than wrapping.
class PlayerCurrency : public kit::SceneSingleton<PlayerCurrency> {
public:
    /// How many icons may fly at once before the list of flights grows (a payout of 1,000 gems in icons of 10).
    static constexpr size_t kFlightsReserved = 128;
    /// The warning of a direct flight that found no icon to fly.
    static constexpr std::string_view kMissingIconWarning = "Curency 2D sprite was null";

    PlayerCurrency();

    /// Raises `OnGemsAmountChanged` with the balance, so that every counter shows it.
    void Init();

    /// The balance, read and written without any event (a write is still traced).
    int ModifyGems() const { return gemsAmount; }
    void SetModifyGems(int gems);
    /// Takes the saved balance at start (traced as operation "load"); a negative one is logged and read as 0.
    void LoadSavedGems(int gems);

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

    /// Adds `amount` after the gain rules: a gain is multiplied by `gainFactor` and doubled while "BOOSTER_START"
    /// is on and boosted-start drones are left; a charge (negative) is taken as it is. With
    /// `collectedDuringLevel` it also counts as a gem of this level (never below 0 there).
    void IncreaseCurrency(int amount, bool collectedDuringLevel);
    /// Adds a signed amount as it is and shows the new balance; with `analytics` reports the balance.
    void AddDirectCurrrency(int amount, bool analytics);
    /// Whether `amount` (the negative of a price) leaves the balance at 0 or more.
    bool CheckIfEnoughGems(int amount) const;
    /// One gem icon of an in-level pickup: it sets off a fifth of the way from `start` to the counter and flies
    /// there in `flyTime`; credited as a gain on arrival, as a gem of this level with `gemsCollectedDuringLevel`.
    void CollectCurrencyVisually(eng::Vector2 start, int value, float flyTime, bool gemsCollectedDuringLevel,
                                 bool analytics);
    /// One gem icon placed around `start` (within `aroundPosition` with `startAtFloatDestination`): after
    /// `floatTime` it flies to the counter in `flyTime` and credits `value` as a gain on arrival.
    void CollectCurrencyVisually(eng::Vector2 start, int value, float floatTime, float flyTime, float aroundPosition,
                                 bool startAtFloatDestination, bool analytics);
    /// The same icon credited with `AddDirectCurrrency` (no gain rules) on arrival; without an icon to fly, the
    /// value is credited at once and `kMissingIconWarning` logged.
    void CollectCurrencyVisuallyDirect(eng::Vector2 start, int value, float floatTime, float flyTime,
                                       float aroundPosition, bool startAtFloatDestination, bool analytics);
    /// Pays `amount` as a stream of direct icons from `start`, one a frame, each worth `coinValue` but the last,
    /// which carries the rest. Nothing for 0 or less.
    void CollectLargeAmountVisually(int amount, eng::Vector2 start, int coinValue);
    /// The same, credited directly with `collectDirect`, else as gains.
    void CollectLargeAmountVisually(int amount, eng::Vector2 start, bool collectDirect, int coinValue);
    /// Pays the level's gems times `multi` as direct icons of 10 from `visualPos`; shows the balance at once.
    void MultiplyGems(eng::Vector2 visualPos);
    /// Ends every payment under way at a level reset: each icon in flight goes back to the pool and its value is
    /// credited by its own rule, and so is the rest of every stream, so that what the player was shown is paid,
    /// once (the tweens that would have landed them are killed).
    void ResetFlyingCurrency();
    /// Gems icons in flight.
    int FlyingCount() const { return static_cast<int>(flyingCurrency_.size()); }
    /// The icons in flight, oldest first.
    void FlyingIcons(std::vector<eng::GameObject*>& out) const;
    /// Where the icons fly to (the destination marker's local position under the canvas); none before the first
    /// flight.
    eng::GameObject* Currency2DRef() const { return currency2DRef.Get(); }
    void ResetCurrentLevelCollect() { collectedCurrentLevel = 0; }
    /// Hooks of the power-down pickup and of every wall the boss breaks; they cost nothing.
    void PowerDown(int /*power*/) {}
    void WallPowerDown() {}

    /// The balance; written only through the members above, so that every change is traced.
    int gemsAmount = 0;
    /// Gems counted as collected in the current level.
    int collectedCurrentLevel = 0;
    /// The level-end multiplier; nothing here resets it.
    int multi = 1;
    /// The gain factor from outside the wallet (1 unless a feature sets it); charges never get it.
    int gainFactor = 1;
    /// The new balance after each change.
    eng::Event<PlayerCurrency, int> OnGemsAmountChanged;
    /// The flight destination marker, made at the first flight.
    eng::Handle<eng::GameObject> currency2DRef;
    /// The screens' canvas the gem icons fly on (else the pool's canvas), and the gem counter of the level bar in
    /// use that they fly to; the scene hands both down from the screens, which sit above.
    std::function<eng::GameObject*()> canvasSource;
    std::function<eng::GameObject*()> gemCounterSource;

private:
    eng::GameObject* MainCanvas() const;
    eng::GameObject* HudGemCounter() const;
    enum class Credit : uint8_t { Gain, LevelGain, Direct };
    struct FlyingGem {
        uint64_t id = 0;
        eng::Handle<eng::GameObject> icon;
        int value = 0;
        Credit credit = Credit::Gain;
        eng::Tween flight;
    };
    struct Stream {
        uint64_t id = 0;
        int remaining = 0;
        bool direct = true;
    };

    void Fly(eng::Vector2 start, int value, float floatTime, float flyTime, float aroundPosition,
             bool startAtFloatDestination, bool analytics, Credit credit);
    eng::Vector3 Destination();
    void Land(uint64_t id);
    void Pay(int value, Credit credit);
    void ChangeBalance(int64_t change, std::string_view operation);
    void ReportCurrency(int balance) const;
    eng::Coroutine SendLargeAmount(uint64_t streamId, eng::Vector2 start, int coinValue);

    std::vector<FlyingGem> flyingCurrency_;
    // The icons' scatter is looks only: its own sequence leaves the game's random draws (fights, rewards) as they
    // would be without it.
    eng::RandomGenerator scatter_{1};
    std::vector<Stream> streams_;
    uint64_t nextId_ = 0;
    int randomItemLastPrice_ = 700;
    int randomItemPriceMultiplier_ = 1;
    int randomHeroLastPrice_ = 1500;
    int randomHeroPriceMultiplier_ = 1;
};

/// Traces one change of a wallet: kind "wallet" with `currency` ("gems" or "keys"), the signed `change`, the
/// `balance` after it and the `operation` that made it. Nothing while the world does not trace.
void TraceWalletChange(std::string_view currency, int change, int balance, std::string_view operation);

}  // namespace game
