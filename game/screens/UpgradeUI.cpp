/*
 * Keeps one upgrade's widget in step with the wallet and carries out its purchases. UpdateUI picks
 * between the gem button, the video button and the max label, and runs on enabling and on each gem
 * change while enabled. A click either buys at once or starts a rewarded video, whose result
 * arrives later in OnRVCompleted. The max label's active flag doubles as the sold-out state that
 * blocks further clicks.
 */
#include "game/screens/UpgradeUI.h"

#include <string>

#include "eng/core/Format.h"
#include "eng/scene/Show.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradeBase.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/LocalizationParams.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"

namespace game {

namespace {

// Reads the object's own flag, so a hidden parent does not matter; an unset handle counts as not
// shown.
bool Shown(const eng::Handle<eng::GameObject>& object) {
    const eng::GameObject* o = object.Get();
    return o && o->activeSelf();
}

// The value the cap applies to: walls and power share `maxWalls`; the other upgrades have none.
float CappedValue(UpgradeType type) {
    // A result of 0 means no cap applies, which is why UpdateUI tests for a value above 0 before
    // comparing.
    const UpgradesManager* upgrades = UpgradesManager::Instance();
    if (!upgrades) return 0;
    if (type == UpgradeType::Walls)
        if (const WallsUpgrade* walls = upgrades->wallsUpgrade()) return walls->WallsCount();
    if (type == UpgradeType::Power)
        if (const PowerUpgrade* power = upgrades->powerUpgrade()) return power->Power();
    return 0;
}

// The cost is passed as a negative change. Without a wallet nothing is affordable, so the widget
// falls back to the video button.
bool EnoughGems(int cost) {
    const PlayerCurrency* wallet = PlayerCurrency::Instance();
    return wallet && wallet->CheckIfEnoughGems(-cost);
}

}  // namespace

void UpgradeUI::OnCreate() {
    // A reference wired by the scene wins over the lookup.
    if (!upgrade) upgrade = GetComponent<UpgradeBase>();
}

void UpgradeUI::OnEnable() {
    // Refreshes first, since gem changes made while the widget was disabled were not heard. The
    // Contains test below keeps the handler from being added twice.
    UpdateUI();
    if (PlayerCurrency* wallet = PlayerCurrency::Instance();
        wallet && !wallet->OnGemsAmountChanged.Contains<&UpgradeUI::OnCurrencyChanged>(this))
        wallet->OnGemsAmountChanged.Add<&UpgradeUI::OnCurrencyChanged>(this);
}

void UpgradeUI::OnDisable() {
    // At a scene's teardown the wallet may be gone first, and then there is nothing to leave.
    if (PlayerCurrency* wallet = PlayerCurrency::InstanceIfPresent())
        wallet->OnGemsAmountChanged.Remove<&UpgradeUI::OnCurrencyChanged>(this);
}

void UpgradeUI::OnCurrencyChanged(int /*balance*/) { UpdateUI(); }

bool UpgradeUI::IsMaxed() const { return Shown(upgradeMax); }

void UpgradeUI::UpdateUI() {
    // Comes before the cap check, so a maxed upgrade still gets its current value written.
    SetCurrentLevelText();
    const UpgradeBase* bought = upgrade.Get();
    if (!bought) return;
    // At or past the cap, not only exactly at it: a value that steps over the cap would otherwise stay on sale.
    const float value = CappedValue(bought->UpgradeType());
    const GameConfiguration* config = GameConfiguration::Instance();
    // With maxWalls at 10, values of 10 and 10.5 both count as maxed. The early return leaves the
    // two buy buttons as they were; it is the max label that makes BuyUpgradeOnClick refuse.
    if (config && value > 0 && value >= config->maxWalls) {
        eng::Show(upgradeMax, true);
        return;
    }
    const int cost = bought->UpgradeCost();
    const bool affordable = EnoughGems(cost);
    // One of the two buttons shows at a time, and the price is rewritten only when the gem button
    // is the one on view.
    eng::Show(upgradeWithCrystal, affordable);
    eng::Show(upgradeWithRV, !affordable);
    eng::Show(upgradeMax, false);
    if (affordable)
        if (eng::ui::Label* price = priceText.Get()) price->SetText(std::to_string(cost));
}

void UpgradeUI::SetCurrentLevelText() {
    eng::ui::Label* label = levelText.Get();
    const UpgradeBase* bought = upgrade.Get();
    if (!label) return;
    // A missing upgrade is treated as None and clears the label.
    switch (bought ? bought->UpgradeType() : UpgradeType::None) {
        case UpgradeType::PassiveGems: {
            // The cast is unchecked and relies on the reported type matching the concrete class,
            // as does the one for walls.
            const auto& passive = static_cast<const PassiveGemsUpgrade&>(*bought);
            // The fraction is cut off, not rounded: 12.9 an hour reads "+12/Hr".
            label->SetText("+" + std::to_string(static_cast<int>(passive.AmountPerHour())) + "/Hr");
            break;
        }
        case UpgradeType::Power: {
            // The count starts at 0 while levels start at 1, so three purchases read as level 4.
            const int level = bought->upgradeCount + 1;
            // A translated label takes the number as its parameter; the translation writes the text.
            if (LocalizationParams* parameters = label->gameObject()->GetComponent<LocalizationParams>())
                parameters->SetParameterValue("LEVEL", std::to_string(level));
            else
                label->SetText("LEVEL " + std::to_string(level));
            break;
        }
        case UpgradeType::Walls: {
            const auto& walls = static_cast<const WallsUpgrade&>(*bought);
            // Each wall adds 0.3 to a base of 1: 5 walls give 5 * 0.3 + 1 = 2.5, shown as "X2.5".
            label->SetText("X" + eng::FormatFixed(walls.WallsCount() * 0.3f + 1.0f, 1));
            break;
        }
        case UpgradeType::None:
            label->SetText("");
            break;
    }
}

void UpgradeUI::BuyUpgradeOnClick() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerHaptic(HapticType::Selection);
    UpgradeBase* bought = upgrade.Get();
    if (!bought || Shown(upgradeMax)) return;
    if (EnoughGems(bought->UpgradeCost())) {
        // The argument is true for a gem purchase and false for a level granted by video.
        bought->BuyUpgrade(true);
        UpgradeBought.Invoke();
        if (eng::Animator* animator = buttonAnimator.Get()) animator->SetTrigger("Upgrade");
        if (eng::ParticleSystem* vfx = upgradeVfx.Get()) vfx->Play();
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRVReady()) return;
    // Subscribed before the video starts, so a result raised during the call is not missed.
    ads->RewardedVideoCompleted.Add<&UpgradeUI::OnRVCompleted>(this);
    ads->ShowRewarded(bought->RewardedType());
}

void UpgradeUI::OnRVCompleted(bool success) {
    if (success)
        if (UpgradeBase* bought = upgrade.Get()) {
            bought->BuyUpgrade(false);
            UpgradeBought.Invoke();
            if (AchievementManager* missions = AchievementManager::Instance())
                missions->AddAchievementProgress("Upg", 1);
        }
    // Removed after a failed video too; a handler left behind would grant this upgrade when some
    // other rewarded video completes.
    if (AdManager* ads = AdManager::Instance()) ads->RewardedVideoCompleted.Remove<&UpgradeUI::OnRVCompleted>(this);
}

}  // namespace game
