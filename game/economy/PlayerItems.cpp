#include "game/economy/PlayerItems.h"

namespace game {

void PlayerItems::Init() {}

}  // namespace game
