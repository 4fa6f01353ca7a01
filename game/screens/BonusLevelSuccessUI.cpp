#include "game/screens/BonusLevelSuccessUI.h"

#include <string>

#include "eng/tween/Tweens.h"
#include "game/economy/PlayerCurrency.h"
#include "game/screens/CrossFadeUI.h"
#include "game/screens/UIManager.h"
#include "game/services/HapticManager.h"

namespace game {

namespace {

// Per whole ten gems: the gems' icons have that long to land before the next level is built.
constexpr float kSecondsPerTenGems = 0.05f;

void Carry() {
    if (UIManager* ui = UIManager::Instance()) ui->TapToContinue();
}

}  // namespace

float BonusLevelSuccessUI::ContinueDelay(int collected) {
    return collected > 0 ? static_cast<float>(collected / 10) * kSecondsPerTenGems : 0.0f;
}

void BonusLevelSuccessUI::OnEnable() {
    const PlayerCurrency* wallet = PlayerCurrency::Instance();
    if (eng::ui::Label* label = amountEarned.Get())
        label->SetText(std::to_string(wallet ? wallet->collectedCurrentLevel : 0));
}

void BonusLevelSuccessUI::ContinueOnClick() {
    gameObject()->SetActive(false);
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    const int collected = wallet ? wallet->collectedCurrentLevel : 0;
    if (UIManager* ui = UIManager::Instance())
        if (CrossFadeUI* fade = ui->refs.crossFadeUI.Get()) fade->HideScene();
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    if (wallet) wallet->ResetCurrentLevelCollect();
    const float delay = ContinueDelay(collected);
    // The screen is hidden now, so its own routines would not run: the wait is the tweening service's.
    if (delay <= 0)
        Carry();
    else
        eng::Tweens::DelayedCall(delay, [] { Carry(); });
}

}  // namespace game
