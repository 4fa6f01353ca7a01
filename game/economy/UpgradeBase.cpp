#include "game/economy/UpgradeBase.h"

#include <cmath>

#include "eng/math/Mathf.h"
#include "game/economy/PlayerCurrency.h"
#include "game/screens/UpgradeUI.h"
#include "game/services/ABManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

void UpgradeBase::OnCreate() {
    if (!upgradeUI) upgradeUI = GetComponent<UpgradeUI>();
}

int UpgradeBase::UpgradeCost() const {
    const ABManager* ab = ABManager::InstanceIfPresent();
    const double remote = ab ? ab->UpgradesPriceMulti() : 1.0;
    const double growth = std::pow(upgradeMultiplier * remote, upgradeCount);
    const float cost = static_cast<float>(baseUpgradeCost) * static_cast<float>(growth) +
                       static_cast<float>(linearPriceIncrementBylevel) * static_cast<float>(upgradeCount);
    return eng::Mathf::RoundToInt(cost);
}

bool UpgradeBase::IsMaxed() const {
    const UpgradeUI* ui = upgradeUI.Get();
    const eng::GameObject* max = ui ? ui->upgradeMax.Get() : nullptr;
    return max && max->activeSelf();
}

void UpgradeBase::BuyUpgrade(bool withCurrency) {
    if (withCurrency) {
        PlayerCurrency* wallet = PlayerCurrency::Instance();
        const int cost = UpgradeCost();
        if (!wallet || !wallet->CheckIfEnoughGems(-cost)) return;
        wallet->IncreaseCurrency(-cost, false);
    }
    ++upgradeCount;
    if (UpgradeUI* ui = upgradeUI.Get()) ui->UpdateUI();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->UpgradeBought(UpgradeTypeName(UpgradeType()), upgradeCount);
}

}  // namespace game
