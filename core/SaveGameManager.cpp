#include "core/SaveGameManager.h"

namespace game {

void SaveGameManager::LoadGame() {}

}  // namespace game
