/*
 * Prices the next level from the levels already bought, and sells it. A purchase charges first,
 * then raises the count, then tells listeners and analytics, so both see the new level.
 */
#include "game/economy/UpgradeBase.h"

#include <cmath>

#include "eng/math/Mathf.h"
#include "game/economy/PlayerCurrency.h"
#include "game/services/ABManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

int UpgradeBase::UpgradeCost() const {
    const ABManager* ab = ABManager::Instance();
    const double remote = ab ? ab->UpgradesPriceMulti() : 1.0;
    // With base 100, combined factor 1.5, increment 10 and 2 levels bought, the price is 100 x
    // 2.25 + 20 = 245.
    const double growth = std::pow(upgradeMultiplier * remote, upgradeCount);
    const float cost = static_cast<float>(baseUpgradeCost) * static_cast<float>(growth) +
                       static_cast<float>(linearPriceIncrementBylevel) * static_cast<float>(upgradeCount);
    return eng::Mathf::RoundToInt(cost);
}

void UpgradeBase::BuyUpgrade(bool withCurrency) {
    if (withCurrency) {
        PlayerCurrency* wallet = PlayerCurrency::Instance();
        // Read once, before the count rises and changes the price.
        const int cost = UpgradeCost();
        if (!wallet || !wallet->CheckIfEnoughGems(-cost)) return;
        wallet->IncreaseCurrency(-cost, false);
    }
    ++upgradeCount;
    LevelBought.Invoke();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->UpgradeBought(UpgradeTypeName(UpgradeType()), upgradeCount);
}

}  // namespace game
