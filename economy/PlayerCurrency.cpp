#include "economy/PlayerCurrency.h"

namespace game {

void PlayerCurrency::Init() {}

}  // namespace game
