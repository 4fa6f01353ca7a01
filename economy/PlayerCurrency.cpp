/*
 * Announces the balance without changing it, so listeners should subscribe before Init.
 */
#include "economy/PlayerCurrency.h"

namespace game {

void PlayerCurrency::Init() { OnGemsAmountChanged.Invoke(gemsAmount); }

}  // namespace game
