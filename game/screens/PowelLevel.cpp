#include "game/screens/PowelLevel.h"

#include <string>

#include "game/economy/PlayerCurrency.h"

namespace game {

void PowelLevel::OnCreate() {
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    if (!wallet) return;
    wallet->OnGemsAmountChanged.Add<&PowelLevel::HandleGemsAmountChanged>(this);
    wallet->Init();
}

void PowelLevel::OnDestroy() {
    // At a scene's teardown the wallet may be gone first, and then there is nothing to leave.
    if (PlayerCurrency* wallet = PlayerCurrency::InstanceIfPresent())
        wallet->OnGemsAmountChanged.Remove<&PowelLevel::HandleGemsAmountChanged>(this);
}

void PowelLevel::HandleGemsAmountChanged(int balance) {
    if (eng::ui::Label* label = powerText.Get()) label->SetText(std::to_string(balance));
}

}  // namespace game
