#pragma once

#include "core/SceneSingleton.h"
#include "eng/core/Event.h"

namespace game {

/// The gem wallet: the balance and the current prices of the random item and random hero offers. The saved game
/// loads and stores them.
class PlayerCurrency : public SceneSingleton<PlayerCurrency> {
public:
    /// Raises `OnGemsAmountChanged` with the balance, so that every counter shows it.
    void Init();

    /// The balance, read and written without any event.
    int ModifyGems() const { return gemsAmount; }
    void SetModifyGems(int gems) { gemsAmount = gems; }

    int RandomItemLastPrice() const { return randomItemLastPrice_; }
    void SetRandomItemLastPrice(int price) { randomItemLastPrice_ = price; }
    int RandomItemPriceMultiplier() const { return randomItemPriceMultiplier_; }
    void SetRandomItemPriceMultiplier(int multiplier) { randomItemPriceMultiplier_ = multiplier; }
    int RandomHeroLastPrice() const { return randomHeroLastPrice_; }
    void SetRandomHeroLastPrice(int price) { randomHeroLastPrice_ = price; }
    int RandomHeroPriceMultiplier() const { return randomHeroPriceMultiplier_; }
    void SetRandomHeroPriceMultiplier(int multiplier) { randomHeroPriceMultiplier_ = multiplier; }

    int gemsAmount = 0;
    /// The new balance after each change.
    eng::Event<int> OnGemsAmountChanged;

private:
    int randomItemLastPrice_ = 700;
    int randomItemPriceMultiplier_ = 1;
    int randomHeroLastPrice_ = 1500;
    int randomHeroPriceMultiplier_ = 1;
};

}  // namespace game
