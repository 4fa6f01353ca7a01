#include "gameplay/BattleManager.h"

namespace game {

void BattleManager::Init() {}

}  // namespace game
