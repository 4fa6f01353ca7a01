/*
 * Swaps two buttons by whether the gem balance reaches gemsToUnlock: enabling sets them from the
 * current balance, each later balance event sets them again, and disabling ends the subscription.
 */
#include "game/economy/CheckMoneyUnlockButton.h"

#include "game/economy/PlayerCurrency.h"

namespace game {

void CheckMoneyUnlockButton::OnEnable() {
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    if (!wallet) return;
    CheckIfEnoughToUnlock(wallet->ModifyGems());
    wallet->OnGemsAmountChanged.Add<&CheckMoneyUnlockButton::CheckIfEnoughToUnlock>(this);
}

void CheckMoneyUnlockButton::OnDisable() {
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->OnGemsAmountChanged.Remove<&CheckMoneyUnlockButton::CheckIfEnoughToUnlock>(this);
}

// The two tests are exact opposites, so a balance of exactly 700 against 700 shows only the unlock
// button.
void CheckMoneyUnlockButton::CheckIfEnoughToUnlock(int currentGems) {
    if (eng::GameObject* more = buttonToGetGems.Get()) more->SetActive(currentGems < gemsToUnlock);
    if (eng::GameObject* unlock = buttonToUnlock.Get()) unlock->SetActive(currentGems >= gemsToUnlock);
}

}  // namespace game
