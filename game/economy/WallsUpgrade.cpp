/*
 * Computes the wall count afresh on each call, from bought levels or, with PowerPerCharacter on,
 * the selected hero's level.
 */
#include "game/economy/WallsUpgrade.h"

#include "game/services/ABManager.h"

namespace game {

float WallsUpgrade::WallsCount() const {
    const ABManager* ab = ABManager::Instance();
    if (!ab || !ab->PowerPerCharacter()) return baseWalls + static_cast<float>(upgradeCount);
    return baseWalls + (selectedHeroLevelSource ? static_cast<float>(selectedHeroLevelSource()) : 0.0f);
}

}  // namespace game
