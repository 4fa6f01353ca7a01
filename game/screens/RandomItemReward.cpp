#include "game/screens/RandomItemReward.h"

namespace game {

void RandomItemReward::ResetRandomItem() { randomItem = ItemID::None; }

void RandomItemReward::GenerateRandomItem() {}

void RandomItemReward::UnlockItem() {}

}  // namespace game
