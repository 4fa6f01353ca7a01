#include "game/screens/RandomItemReward.h"

namespace game {

void RandomItemReward::ResetRandomItem() {}

void RandomItemReward::GenerateRandomItem() {}

}  // namespace game
