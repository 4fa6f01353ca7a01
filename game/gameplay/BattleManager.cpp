#include "game/gameplay/BattleManager.h"

namespace game {

void BattleManager::Init() {}

void BattleManager::DoBattle() {}

void BattleManager::FightChest() {}

}  // namespace game
