/*
 * Holds the world index, which a bonus level sets back to 0.
 */
#include "core/WorldManager.h"

namespace game {

void WorldManager::Init() {}

void WorldManager::SetBonusLevelWorld() { currentWorldIndex = 0; }

}  // namespace game
