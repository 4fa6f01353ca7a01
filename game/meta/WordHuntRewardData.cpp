/*
 * Pays a gem reward by asking the player's currency object to collect it; without such an object
 * nothing is paid.
 */
#include "game/meta/WordHuntRewardData.h"

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "game/economy/PlayerCurrency.h"

namespace game {

void WordHuntRewardGems::Claim() const {
    eng::Debug::Log(eng::Format("Claiming {0} gems.", amount));
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->CollectLargeAmountVisually(amount, {0, 0}, kGemsPerIcon);
}

}  // namespace game
